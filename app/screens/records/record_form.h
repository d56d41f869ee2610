#pragma once

#include "controls/date_picker.h"
#include "field_description.h"
#include "net/record_collection.h"
#include "support/json.h"
#include "ui/app_services.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class ContactsModel;

class FormFieldsModel;
class OptionListModel;
class ChoiceListModel;

// A create/edit form built from a family's field description: one value per field, the rules
// that refuse a save (blank required fields, numbers that do not read), the body in field order,
// create or update, and when the dialog closes. A failed save shows "Error: " and the reason and
// keeps the input; a dialog dismissed while saving has closed with false, but its save still
// counts when it succeeds (`saved`).
//
// Values by kind: texts (decimals too) as QString; dates as a Timestamp or null; enum values as
// QString; tenant, user and asset ids as qint64 or null; contacts as QList<RecordContact>.
class RecordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record screen's form")
    Q_PROPERTY(bool isNew READ isNew NOTIFY openedChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY openedChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(FormFieldsModel* fields READ fields CONSTANT)
    Q_PROPERTY(ContactsModel* contacts READ contacts CONSTANT)
public:
    // Saves go to `collection` (create, or update of the record opened).
    RecordForm(const AppServices& services, FormDescription description, RecordCollection collection, QObject* parent = nullptr);
    ~RecordForm() override;

    const FormDescription& description() const { return m_description; }
    bool isNew() const { return !m_id.has_value(); }
    bool isOpen() const { return m_open; }
    std::optional<qint64> recordId() const { return m_id; }
    bool saving() const { return m_saving; }
    virtual QString title() const;
    virtual QString submitLabel() const;
    int width() const { return m_description.width; }
    FormFieldsModel* fields() const { return m_fields; }
    ContactsModel* contacts() const { return m_contacts; }

    // Opens the form for record `id` (none: a new one) with the given values (absent: empty; a
    // new record's enum fields start at their initial value).
    void open(std::optional<qint64> id, const QVariantMap& values = {});

    QVariant value(const QString& key) const { return m_values.value(key); }
    QString text(const QString& key) const { return m_values.value(key).toString(); }
    std::optional<qint64> id(const QString& key) const;
    // The message under a field ("Enter a number"), empty when none.
    QString error(const QString& key) const { return m_errors.value(key); }

    Q_INVOKABLE void setText(const QString& key, const QString& text);
    // Picks entry `row` of a picker's list (enum, tenant, user, asset).
    Q_INVOKABLE void choose(const QString& key, int row);
    // A day picked in the calendar: local midnight.
    void pickDate(const QString& key, QDate day);
    Q_INVOKABLE void clearDate(const QString& key);
    // Starts `picker` for date field `key`: on the field's day (today when it has none), within
    // the field's range widened to include that day.
    Q_INVOKABLE void preparePicker(const QString& key, corvane::DatePicker* picker) const;
    // The picker's day becomes the field's (local midnight).
    Q_INVOKABLE void pickFrom(const QString& key, corvane::DatePicker* picker);
    // Sets a value as the user would (fields that set each other use it).
    void setValue(const QString& key, const QVariant& value);

    // A field the form does not show (and whose value stays as it is).
    void setHidden(const QString& key, bool hidden);
    bool isHidden(const QString& key) const { return m_hidden.contains(key); }

    // The list a picker shows, or none.
    OptionListModel* options(const QString& key) const;
    ChoiceListModel* choices(const QString& key) const;
    // A form on a page rather than in a dialog: it stays open after a save, which shows
    // `message` ("Quote saved") when it is not empty.
    void setStaysOpen(bool staysOpen, QString message = {})
    {
        m_staysOpen = staysOpen;
        m_savedMessage = std::move(message);
    }

    // A family's own list for a picker (assets); taken over by the form.
    void setOptions(const QString& key, OptionListModel* options);

    // Does nothing while the form is refused (see `body`); otherwise saves.
    Q_INVOKABLE void submit();
    // The dialog closed some other way (Cancel, Escape, outside tap): its result is false.
    Q_INVOKABLE void dismiss();

    // What a save sends now, or none when the form is refused: a blank required field (its
    // message goes to the message bar when it has one) or a field that does not read (its
    // message goes under it). Keys in field order; empty optional values as null.
    std::optional<Json> body();

    // Trimmed text, or null when that is empty.
    static Json optionalText(const QString& text);

signals:
    void openedChanged();
    void savingChanged();
    // A value or a field's message changed.
    void valueChanged(const QString& key);
    // A save succeeded, whether or not its dialog is still open.
    void saved();
    // The dialog closes with `result`.
    void finished(bool result);

protected:
    // After the user changed field `key` (fields that set each other).
    virtual void userChanged(const QString& key);
    // Where a save goes; the default creates or updates in the collection.
    virtual Task<> send(std::optional<qint64> id, Json body);
    // A save that the server accepted, before the dialog closes.
    virtual void accepted() {}
    const AppServices& services() const { return m_services; }

private:
    Task<> save(quint64 session, std::optional<qint64> id, Json body);
    void setSaving(bool saving);
    void setError(const QString& key, const QString& message);
    bool blank(const FieldDescription& field) const;
    // The field's body value; none when its text does not read (the message is set).
    std::optional<Json> valueOf(const FieldDescription& field);

    AppServices m_services;
    FormDescription m_description;
    RecordCollection m_collection;
    QHash<QString, QVariant> m_values;
    QHash<QString, QString> m_errors;
    QSet<QString> m_hidden;
    QHash<QString, OptionListModel*> m_options;
    QHash<QString, ChoiceListModel*> m_choices;
    ContactsModel* m_contacts = nullptr;
    FormFieldsModel* m_fields = nullptr;
    std::optional<qint64> m_id;
    bool m_open = false;
    bool m_saving = false;
    bool m_staysOpen = false;
    QString m_savedMessage;
    quint64 m_session = 0;  // one per opening: a late answer never touches a later form
};

// Text of an optional value for a form field (none: empty).
inline QString formText(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// The text of a decimal as a form shows it: the shortest that reads back, with at least one
// fraction digit ("40.0", "12.5").
QString decimalText(double value);
// Reads a decimal as a form takes it: trimmed, a dot as the separator (or a comma too).
std::optional<double> readDecimal(const QString& text, DecimalSeparator separator);

}  // namespace corvane
