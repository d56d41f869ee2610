/*
 * Holds one record's texts while they are edited and turns them into a create or an update. Data
 * goes in through `begin` and `setText`, out through `body`, and `submit` hands that body to the
 * `save` coroutine. `begin` has to come first, since it creates the value entries that `setText`
 * accepts. Because a save can outlast its dialog, `save` compares its session number with the
 * form's before it touches the form.
 */
#include "record_form_view_model.h"

#include "ui/messages.h"

namespace corvane {

RecordFormViewModel::RecordFormViewModel(const AppServices& services, RecordCollection collection,
                                         QStringList fields, QStringList required, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_collection(std::move(collection))
    , m_fields(std::move(fields))
    , m_required(std::move(required))
{
}

void RecordFormViewModel::begin(std::optional<qint64> id, const QVariantMap& texts)
{
    ++m_session;
    m_id = id;
    m_values.clear();
    for (const QString& field : m_fields)
        m_values.insert(field, texts.value(field).toString());
    m_open = true;
    // A save from an earlier opening may still be running; its session no longer matches, so the
    // flag is cleared here.
    setSaving(false);
    emit valuesChanged();
    emit openedChanged();
}

void RecordFormViewModel::setText(const QString& field, const QString& text)
{
    // Unknown names are dropped, and an unchanged text emits nothing.
    if (!m_values.contains(field) || m_values.value(field).toString() == text)
        return;
    m_values.insert(field, text);
    emit valuesChanged();
}

Json RecordFormViewModel::optionalText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : Json(toStd(trimmed));
}

Json RecordFormViewModel::body() const
{
    Json out = Json::object();
    // An optional field holding only spaces becomes null; a required one stays text even when
    // blank, which `submit` refuses beforehand.
    for (const QString& field : m_fields)
        out[toStd(field)] = m_required.contains(field) ? Json(toStd(text(field).trimmed())) : optionalText(text(field));
    return out;
}

void RecordFormViewModel::submit()
{
    if (!m_open || m_saving)
        return;
    for (const QString& field : m_required)
        if (text(field).trimmed().isEmpty())
            return;
    setSaving(true);
    save(m_session, m_id, body()).withOwner(this).start();
}

void RecordFormViewModel::dismiss()
{
    if (!m_open)
        return;
    m_open = false;
    emit openedChanged();
}

Task<> RecordFormViewModel::save(quint64 session, std::optional<qint64> id, Json body)
{
    try {
        if (id)
            co_await m_collection.update(*id, std::move(body));
        else
            co_await m_collection.create(std::move(body));
    } catch (const TaskCancelled&) {
        // Cancellation is passed on, so it never appears as an error message.
        throw;
    } catch (...) {
        const QString reason = errorText(std::current_exception());
        if (m_services.messages)
            m_services.messages->show(QStringLiteral("Error: ") + reason);
        if (session == m_session && m_open)
            setSaving(false);
        co_return;
    }
    emit saved();
    // Checked after `saved`, so a handler that opens the form again (session 1 becomes 2) keeps
    // its new form open.
    if (session == m_session && m_open) {
        setSaving(false);
        m_open = false;
        emit openedChanged();
        emit finished(true);
    }
}

void RecordFormViewModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

}  // namespace corvane
