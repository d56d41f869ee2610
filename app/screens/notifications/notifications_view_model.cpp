#include "notifications_view_model.h"

#include "net/api_client.h"
#include "state/provider_registry.h"
#include "ui/messages.h"

#include <QColor>

namespace corvane {

namespace {

Task<NotificationOptions> loadOptions(ApiClient* api)
{
    co_return NotificationOptions::fromJson(co_await api->request("GET", QStringLiteral("/api/notifications")));
}

// A count of the send reply, or none when it is missing or not a number.
std::optional<qint64> countIn(const Json& reply, const char* key)
{
    if (!reply.is_object() || !reply.contains(key) || !reply.at(key).is_number())
        return std::nullopt;
    return reply.at(key).get<qint64>();
}

QString recipients(qint64 n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" recipient") : QStringLiteral(" recipients"));
}

}  // namespace

NotificationOptionsSet::NotificationOptionsSet(ApiClient& api)
    : options([api = &api] { return loadOptions(api); })
{
}

RecipientPicker::RecipientPicker(QObject* parent)
    : QObject(parent)
    , m_matches(new KeyedRowsModel({"name", "subtitle", "picked"}, this))
{
}

void RecipientPicker::start(QList<NotificationRecipient> saved, QList<NotificationRecipient> selected)
{
    m_saved = std::move(saved);
    m_picked = std::move(selected);
    m_query.clear();
    refresh();
}

void RecipientPicker::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    refresh();
}

void RecipientPicker::toggle(qint64 id)
{
    if (id < 0 || id >= m_saved.size())
        return;
    const NotificationRecipient& r = m_saved.at(id);
    if (!m_picked.removeOne(r))
        m_picked.append(r);
    refresh();
}

void RecipientPicker::refresh()
{
    const QString query = m_query.toLower();
    QList<KeyedRowsModel::Row> rows;
    for (qsizetype i = 0; i < m_saved.size(); ++i) {
        const NotificationRecipient& r = m_saved.at(i);
        if (!query.isEmpty() && !r.name.toLower().contains(query) && !r.email.toLower().contains(query))
            continue;
        rows.append({qint64(i),
                     {{"name", r.name},
                      {"subtitle", r.email + QStringLiteral("  ·  ") + r.kind},
                      {"picked", m_picked.contains(r)}}});
    }
    m_matches->sync(rows);
    emit changed();
}

NotificationsViewModel::NotificationsViewModel(QObject* parent)
    : NotificationsViewModel(AppServices::current(), parent)
{
}

NotificationsViewModel::NotificationsViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_selectedRows(new KeyedRowsModel({"label"}, this))
    , m_templates(new OptionListModel(QStringLiteral("No template (plain)"), this))
    , m_picker(new RecipientPicker(this))
{
    m_options = &services.providers->get<NotificationOptionsSet>().options;
    connect(m_state, &AsyncState::changed, this, [this] {
        refreshTemplates();
        emit optionsChanged();
    });
    m_state->bind(m_options);
}

const NotificationOptions* NotificationsViewModel::options() const
{
    return m_options->value().hasValue() ? &m_options->value().value() : nullptr;
}

QString NotificationsViewModel::selectionText() const
{
    if (m_selection.isEmpty())
        return QStringLiteral("No recipients selected");
    return recipients(m_selection.size()) + QStringLiteral(" selected");
}

bool NotificationsViewModel::hasSaved() const
{
    return options() && !options()->recipients.isEmpty();
}

bool NotificationsViewModel::hasTemplates() const
{
    return options() && !options()->templates.isEmpty();
}

void NotificationsViewModel::refreshTemplates()
{
    QList<OptionListModel::Option> entries;
    if (options())
        for (const NotificationEmailTemplate& t : options()->templates)
            entries.append({t.id, t.isDefault ? t.name + QStringLiteral(" (default)") : t.name});
    m_templates->setOptions(entries);
    emit templateChanged();
}

int NotificationsViewModel::templateIndex() const
{
    return std::max(0, m_templates->indexOf(m_templateId));
}

void NotificationsViewModel::chooseTemplate(int row)
{
    m_templateId = m_templates->idAt(row);
    emit templateChanged();
}

void NotificationsViewModel::setAddress(const QString& text)
{
    if (text == m_address)
        return;
    m_address = text;
    emit addressChanged();
}

void NotificationsViewModel::setSubject(const QString& text)
{
    if (text == m_subject)
        return;
    m_subject = text;
    emit textChanged();
}

void NotificationsViewModel::setMessage(const QString& text)
{
    if (text == m_message)
        return;
    m_message = text;
    emit textChanged();
}

void NotificationsViewModel::say(const QString& text, bool error) const
{
    if (!m_services.messages)
        return;
    if (error)
        m_services.messages->showColored(text, QColor(QStringLiteral("#B71C1C")));
    else
        m_services.messages->show(text);
}

void NotificationsViewModel::addAddress()
{
    const QString typed = m_address.trimmed();
    if (typed.isEmpty())
        return;
    // One address: "a@x.it,b@y.it" is not two recipients, and is refused.
    if (!isSingleEmailAddress(typed)) {
        say(QStringLiteral("Enter a valid email address"), true);
        return;
    }
    addRecipient({typed, typed, QStringLiteral("custom")});
    setAddress(QString());
}

void NotificationsViewModel::addRecipient(const NotificationRecipient& recipient)
{
    if (m_selection.contains(recipient))
        return;
    m_selection.append(recipient);
    syncSelection();
}

void NotificationsViewModel::removeRecipient(qint64 id)
{
    for (auto it = m_rowIds.cbegin(); it != m_rowIds.cend(); ++it) {
        if (it.value() != id)
            continue;
        const QString key = it.key();
        m_selection.removeIf([&key](const NotificationRecipient& r) { return r.key() == key; });
        syncSelection();
        return;
    }
}

void NotificationsViewModel::syncSelection()
{
    QList<KeyedRowsModel::Row> rows;
    QHash<QString, qint64> ids;
    for (const NotificationRecipient& r : m_selection) {
        const qint64 id = m_rowIds.value(r.key(), m_nextRowId);
        if (id == m_nextRowId)
            ++m_nextRowId;
        ids.insert(r.key(), id);
        rows.append({id, {{"label", r.chipLabel()}}});
    }
    m_rowIds = ids;
    m_selectedRows->sync(rows);
    emit selectionChanged();
}

void NotificationsViewModel::openPicker()
{
    if (!hasSaved())
        return;
    m_picker->start(options()->recipients, m_selection);
    emit pickerOpened();
}

void NotificationsViewModel::confirmPicker()
{
    for (const NotificationRecipient& r : m_picker->picked())
        addRecipient(r);
}

Json NotificationsViewModel::body() const
{
    Json list = Json::array();
    for (const NotificationRecipient& r : m_selection)
        list.push_back(r.toJson());
    Json out = Json::object();
    out["recipients"] = list;
    out["subject"] = toStd(m_subject.trimmed());
    out["body"] = toStd(m_message.trimmed());
    out["emailTemplateId"] = m_templateId ? Json(*m_templateId) : Json(nullptr);
    return out;
}

void NotificationsViewModel::clearForm()
{
    setSubject(QString());
    setMessage(QString());
    m_selection.clear();
    syncSelection();
    m_templateId.reset();
    emit templateChanged();
}

Task<> NotificationsViewModel::sendNow()
{
    if (m_sending)
        co_return;
    const QString refusal = m_selection.isEmpty()             ? QStringLiteral("Select at least one recipient")
                            : m_subject.trimmed().isEmpty() ? QStringLiteral("Subject is required")
                            : m_message.trimmed().isEmpty() ? QStringLiteral("Message is required")
                                                            : QString();
    if (!refusal.isEmpty()) {
        say(refusal, true);
        co_return;
    }
    m_sending = true;
    emit sendingChanged();
    try {
        // Named before awaiting: g++ 12 destroys temporaries of a co_await expression twice.
        const Json payload = body();
        const Query none;
        const Json reply = co_await m_services.api->request("POST", QStringLiteral("/api/notifications"), none, payload);
        const auto sent = countIn(reply, "sent");
        const auto failed = countIn(reply, "failed");
        if (!sent && !failed) {
            say(QStringLiteral("The server did not say whether anything was sent"), true);
        } else if (failed.value_or(0) >= 1) {
            say(QStringLiteral("Sent %1, %2 failed").arg(sent.value_or(0)).arg(*failed), sent.value_or(0) == 0);
        } else if (sent.value_or(0) < 1) {
            say(QStringLiteral("Nothing was sent"), true);
        } else {
            say(QStringLiteral("Sent to ") + recipients(*sent), false);
            clearForm();
        }
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        say(QStringLiteral("Error: ") + errorText(std::current_exception()), true);
    }
    m_sending = false;
    emit sendingChanged();
}

}  // namespace corvane
