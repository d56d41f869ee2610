/*
 * Holds a form's values by field key, takes the user's edits, checks them and sends them as JSON;
 * contacts live in a model of their own. open() comes first: it gives the fields their starting
 * values, and submit() does nothing while the form is closed. submit() builds the body and starts
 * save(), which awaits send() and reports the outcome. The session number raised by each open()
 * keeps a late save from touching a newer opening. Views learn of changes through valueChanged,
 * which the fields model turns into row updates.
 */
#include "record_form.h"

#include "contacts_model.h"
#include "controls/date_picker.h"
#include "form_fields_model.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "state/option_list_model.h"
#include "support/timestamp.h"
#include "tenant_colors.h"
#include "ui/messages.h"

#include <cmath>

namespace corvane {

namespace {

// Compares the exact type, so an invalid QVariant or a text counts as no date.
bool isTimestamp(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Timestamp>();
}

// "#" in front of a colour text that lacks it; blank is null.
Json colourText(const QString& text)
{
    const auto value = tenant_colors::bodyValue(text);
    return value ? Json(toStd(*value)) : Json(nullptr);
}

QList<std::pair<QString, QString>> pairsOf(const QList<Choice>& choices)
{
    QList<std::pair<QString, QString>> out;
    for (const Choice& c : choices)
        out.append({c.value, c.label});
    return out;
}

}  // namespace

QString decimalText(double value)
{
    // Gives the shortest text that reads back as the same double: 12.5 stays "12.5", while 2 gives
    // "2" and becomes "2.0" below. A text with an exponent gets nothing added.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> readDecimal(const QString& text, DecimalSeparator separator)
{
    QString trimmed = text.trimmed();
    // A single comma is a decimal point, never a thousands mark: "1,5" becomes "1.5" and "1,234"
    // becomes "1.234". "1,234.5" and "1,2,3" keep their commas and are refused by the loop.
    if (separator == DecimalSeparator::PointOrComma && trimmed.count(u',') == 1 && !trimmed.contains(u'.'))
        trimmed.replace(u',', u'.');
    // Digits with one optional point: no signs, exponents or spaces inside.
    bool digit = false;
    int points = 0;
    for (const QChar c : trimmed) {
        // isDigit() also accepts the digits of other scripts; the bound limits it to ASCII.
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == u'.')
            ++points;
        else
            return std::nullopt;
    }
    // Refuses an empty text and a lone "." for having no digit, and "1.2.3" for its two points.
    if (!digit || points > 1)
        return std::nullopt;
    return parseDecimalText(trimmed);
}

RecordForm::RecordForm(const AppServices& services, FormDescription description, RecordCollection collection, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_description(std::move(description))
    , m_collection(std::move(collection))
{
    // Creates the helper model a field's kind needs. When the service behind a list is absent no
    // model is made, and options() returns null for that key. An Asset field likewise has no list
    // until setOptions() is called for it.
    for (const FieldDescription& f : m_description.fields) {
        switch (f.kind) {
        case FieldKind::Contacts:
            m_contacts = new ContactsModel(this);
            break;
        case FieldKind::Enum:
            m_choices.insert(f.key, new ChoiceListModel(pairsOf(f.choices), f.noneLabel, this));
            break;
        case FieldKind::Tenant:
            if (m_services.tickets)
                setOptions(f.key, new TenantOptionsModel(m_services.tickets->tenants, f.noneLabel, this));
            break;
        case FieldKind::User:
            if (m_services.users) {
                auto& directory = m_services.users->users(QString());
                // The lambda keeps this flag by value but the directory by reference, so the
                // directory has to outlive the options model.
                const bool adminsOnly = f.adminsOnly;
                setOptions(f.key, new ProviderOptionsModel(
                                      directory,
                                      [&directory, adminsOnly] {
                                          QList<OptionListModel::Option> out;
                                          for (const User& u : directory.value().value())
                                              if (!adminsOnly || u.isAdmin())
                                                  out.append({u.id, u.displayName()});
                                          return out;
                                      },
                                      f.noneLabel, this));
            }
            break;
        default:
            break;
        }
    }
    m_fields = new FormFieldsModel(this);
    connect(this, &RecordForm::valueChanged, m_fields, &FormFieldsModel::refresh);
    connect(this, &RecordForm::openedChanged, m_fields, &FormFieldsModel::refreshAll);
}

RecordForm::~RecordForm() = default;

QString RecordForm::title() const
{
    return (isNew() ? QStringLiteral("New ") : QStringLiteral("Edit ")) + m_description.noun;
}

QString RecordForm::submitLabel() const
{
    return isNew() ? QStringLiteral("Create") : QStringLiteral("Save");
}

void RecordForm::setOptions(const QString& key, OptionListModel* options)
{
    // From here the form owns the list. Both signals below are passed on as a change of the field,
    // because a list that arrives after the value changes the label and row shown for it.
    options->setParent(this);
    m_options.insert(key, options);
    auto update = [this, key] { emit valueChanged(key); };
    connect(options, &OptionListModel::stateChanged, this, update);
    connect(options, &QAbstractItemModel::modelReset, this, update);
}

OptionListModel* RecordForm::options(const QString& key) const
{
    return m_options.value(key);
}

ChoiceListModel* RecordForm::choices(const QString& key) const
{
    return m_choices.value(key);
}

std::optional<qint64> RecordForm::id(const QString& key) const
{
    const QVariant v = m_values.value(key);
    // No choice is stored as an invalid QVariant; without this test toLongLong() would turn it
    // into id 0.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

void RecordForm::open(std::optional<qint64> id, const QVariantMap& values)
{
    // A save still running carries the older number. If it began in session 3 and this opening is
    // 4, its end neither closes nor unlocks the form.
    ++m_session;
    m_id = id;
    m_values.clear();
    m_errors.clear();
    for (const FieldDescription& f : m_description.fields) {
        QVariant v = values.value(f.key);
        // Contacts get no entry in m_values. A missing value loads as an empty list, which clears
        // the contacts of the previous opening.
        if (f.kind == FieldKind::Contacts) {
            m_contacts->load(v.value<QList<RecordContact>>());
            continue;
        }
        // A number is edited as text, so 2 shows as "2.0"; a value that is already text passes
        // through unchanged.
        if (f.kind == FieldKind::Decimal && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
            v = decimalText(v.toDouble());
        // Only a new record gets the initial choice. On an edit a missing value stays empty, so
        // saving does not set one the user never picked.
        if (f.kind == FieldKind::Enum && !id && !v.isValid())
            v = f.initialChoice;
        // These kinds hold a string even when the value is absent, and an empty string then stands
        // for none.
        if (isTextKind(f.kind) || f.kind == FieldKind::Decimal || f.kind == FieldKind::Enum)
            v = v.isValid() && !v.isNull() ? v.toString() : QString();
        // Stored even when empty, because setText() ignores a key that has no entry.
        m_values.insert(f.key, v);
    }
    m_open = true;
    setSaving(false);
    emit openedChanged();
}

void RecordForm::setText(const QString& key, const QString& text)
{
    // The same text is let through while the field has an error, so that entering it again clears
    // the message.
    if (!m_values.contains(key) || (m_values.value(key).toString() == text && m_errors.value(key).isEmpty()))
        return;
    m_values.insert(key, text);
    m_errors.remove(key);  // a new text is judged again on the next save
    emit valueChanged(key);
    userChanged(key);
}

void RecordForm::choose(const QString& key, int row)
{
    if (auto* options = m_options.value(key)) {
        if (row < 0 || row >= options->rowCount())
            return;
        // An entry without an id, such as a leading "none", is stored as an invalid QVariant and
        // sent as null.
        const auto id = options->idAt(row);
        setValue(key, id ? QVariant(*id) : QVariant());
    } else if (auto* choices = m_choices.value(key)) {
        if (row < 0 || row >= choices->rowCount())
            return;
        setValue(key, choices->valueAt(row));
    } else {
        return;
    }
    userChanged(key);
}

void RecordForm::pickDate(const QString& key, QDate day)
{
    if (!day.isValid())
        return;
    // The day is stored as its local midnight.
    setValue(key, QVariant::fromValue(Timestamp::fromLocalFields({day.year(), day.month(), day.day(), 0, 0, 0, 0})));
    userChanged(key);
}

void RecordForm::preparePicker(const QString& key, DatePicker* picker) const
{
    const FieldDescription* f = m_description.find(key);
    if (!picker || !f)
        return;
    const QDate today = QDate::currentDate();
    QDate initial = today;
    const QVariant v = m_values.value(key);
    if (isTimestamp(v)) {
        const Timestamp::Fields d = v.value<Timestamp>().fields();  // the day as it was read
        initial = QDate(d.year, d.month, d.day);
    }
    // The range function receives today, so its limits can move with the date.
    const auto [from, to] = f->dateRange ? f->dateRange(today) : std::pair{QDate(2000, 1, 1), QDate(2100, 1, 1)};
    picker->start(initial, from, to);
}

void RecordForm::pickFrom(const QString& key, DatePicker* picker)
{
    if (picker)
        pickDate(key, picker->selected());
}

void RecordForm::clearDate(const QString& key)
{
    setValue(key, QVariant());
    userChanged(key);
}

void RecordForm::setValue(const QString& key, const QVariant& value)
{
    // Ignores keys the form does not describe. userChanged() is left to the callers that act for
    // the user, so a value set by code does not count as an edit.
    if (!m_description.find(key))
        return;
    m_values.insert(key, value);
    m_errors.remove(key);
    emit valueChanged(key);
}

// Does nothing here; it is called after the new value has been stored and signalled.
void RecordForm::userChanged(const QString&) {}

void RecordForm::setHidden(const QString& key, bool hidden)
{
    // Hiding affects the display only: body() does not look at m_hidden, so a hidden field keeps
    // its value and is still checked and sent.
    if (hidden == m_hidden.contains(key))
        return;
    if (hidden)
        m_hidden.insert(key);
    else
        m_hidden.remove(key);
    emit valueChanged(key);
}

void RecordForm::setError(const QString& key, const QString& message)
{
    // A field without an error reads as an empty message, so clearing it again signals nothing.
    if (m_errors.value(key) == message)
        return;
    m_errors.insert(key, message);
    emit valueChanged(key);
}

Json RecordForm::optionalText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : Json(toStd(trimmed));
}

bool RecordForm::blank(const FieldDescription& f) const
{
    const QVariant v = m_values.value(f.key);
    switch (f.kind) {
    case FieldKind::Date: return !isTimestamp(v);
    case FieldKind::Tenant:
    case FieldKind::User:
    case FieldKind::Asset: return !id(f.key).has_value();
    // An empty contact list is not blank, so marking such a field as required does not stop a
    // save.
    case FieldKind::Contacts: return false;
    default: return v.toString().trimmed().isEmpty();
    }
}

// Two kinds of empty result differ here: std::nullopt means the value was refused and its error is
// set, while a JSON null is a valid value that is sent.
std::optional<Json> RecordForm::valueOf(const FieldDescription& f)
{
    const QVariant v = m_values.value(f.key);
    switch (f.kind) {
    case FieldKind::Contacts:
        return m_contacts->toJson();
    case FieldKind::Color:
        return colourText(v.toString());
    case FieldKind::Decimal: {
        const QString typed = v.toString().trimmed();
        if (typed.isEmpty())
            return Json(nullptr);
        // Goes out as typed, only trimmed; the number checks below do not apply to it.
        if (f.sentAsText)
            return Json(toStd(typed));
        const auto number = readDecimal(typed, f.separator);
        if (!number) {
            setError(f.key, QStringLiteral("Enter a number, e.g. 12.5"));
            return std::nullopt;
        }
        if (f.positive && *number <= 0) {
            setError(f.key, QStringLiteral("Enter a number greater than 0"));
            return std::nullopt;
        }
        return Json(*number);  // a JSON number with a fraction: 2 goes as 2.0
    }
    case FieldKind::Date:
        return isTimestamp(v) ? Json(toStd(v.value<Timestamp>().toIso())) : Json(nullptr);
    case FieldKind::Enum:
        return v.toString().isEmpty() ? Json(nullptr) : Json(toStd(v.toString()));
    case FieldKind::Tenant:
    case FieldKind::User:
    case FieldKind::Asset: {
        const auto chosen = id(f.key);
        return chosen ? Json(*chosen) : Json(nullptr);
    }
    default:
        // A required text goes as a string, since body() has already turned blank ones away; an
        // optional one that is blank goes as null.
        return f.required ? Json(toStd(v.toString().trimmed())) : optionalText(v.toString());
    }
}

std::optional<Json> RecordForm::body()
{
    for (const FieldDescription& f : m_description.fields) {
        // Required fields are checked before any value is converted. The first blank one ends the
        // attempt, with at most one message.
        if (f.required && blank(f)) {
            if (!f.requiredMessage.isEmpty() && m_services.messages)
                m_services.messages->show(f.requiredMessage);
            return std::nullopt;
        }
    }
    Json out = Json::object();
    bool refused = false;
    QList<const FieldDescription*> order;
    // When bodyOrder names known fields, only those are sent, in that order; unknown keys are
    // skipped. If none is found, the fields go in the form's own order.
    for (const QString& key : m_description.bodyOrder)
        if (const FieldDescription* f = m_description.find(key))
            order << f;
    if (order.isEmpty())
        for (const FieldDescription& f : m_description.fields)
            order << &f;
    for (const FieldDescription* field : order) {
        const FieldDescription& f = *field;
        const auto value = valueOf(f);
        if (!value) {
            // Goes on with the other fields, so one attempt marks all the refused values.
            refused = true;
            continue;
        }
        // A new record leaves the key out, while an edit sends null so that a cleared value is
        // cleared in the record too.
        if (f.omitEmptyOnCreate && isNew() && value->is_null())
            continue;
        out[toStd(f.key)] = *value;
    }
    if (refused)
        return std::nullopt;
    return out;
}

void RecordForm::submit()
{
    // The saving check keeps a second press from sending the record twice.
    if (!m_open || m_saving)
        return;
    auto json = body();
    if (!json)
        return;
    setSaving(true);
    // Session and id are passed by value because open() may change both members while the save
    // runs.
    save(m_session, m_id, std::move(*json)).withOwner(this).start();
}

void RecordForm::dismiss()
{
    if (!m_open)
        return;
    // A running save is not cancelled. It still emits saved() when it succeeds, and the saving
    // flag stays set until the next open().
    m_open = false;
    emit openedChanged();
}

Task<> RecordForm::send(std::optional<qint64> id, Json body)
{
    if (id)
        co_await m_collection.update(*id, std::move(body));
    else
        co_await m_collection.create(std::move(body));
}

Task<> RecordForm::save(quint64 session, std::optional<qint64> id, Json body)
{
    try {
        co_await send(id, std::move(body));
    } catch (const TaskCancelled&) {
        // Has to come before the general handler, or a cancelled task would be shown to the user
        // as an error.
        throw;
    } catch (...) {
        const QString reason = errorText(std::current_exception());
        if (m_services.messages)
            m_services.messages->show(QStringLiteral("Error: ") + reason);
        if (session == m_session && m_open)
            setSaving(false);
        co_return;
    }
    // Emitted even if the form was dismissed or reopened meanwhile, since the record has changed
    // either way.
    emit saved();
    // Only the opening that started this save may be unlocked or closed by it.
    if (session == m_session && m_open) {
        accepted();
        setSaving(false);
        if (!m_savedMessage.isEmpty() && m_services.messages)
            m_services.messages->show(m_savedMessage);
        // A form that stays open is ready for another save, and finished() is not emitted.
        if (m_staysOpen)
            co_return;
        m_open = false;
        emit openedChanged();
        emit finished(true);
    }
}

void RecordForm::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

}  // namespace corvane
