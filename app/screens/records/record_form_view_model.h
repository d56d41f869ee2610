#pragma once

#include "net/record_collection.h"
#include "ui/app_services.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// A create/edit form of text fields: the required check, the saving flag, the body of trimmed
// texts (empty optional ones as null), create or update, and when the dialog closes. A failed
// save shows "Error: " and the reason and keeps the input; a dialog dismissed while saving has
// closed with false, but its save still counts when it succeeds (`saved`).
class RecordFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record screen's form")
    Q_PROPERTY(bool isNew READ isNew NOTIFY openedChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openedChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
public:
    bool isNew() const { return !m_id.has_value(); }
    bool isOpen() const { return m_open; }
    bool saving() const { return m_saving; }
    QVariantMap values() const { return m_values; }

    QString text(const QString& field) const { return m_values.value(field).toString(); }
    Q_INVOKABLE void setText(const QString& field, const QString& text);

    // Does nothing while a required field is blank; otherwise saves.
    Q_INVOKABLE void submit();
    // The dialog closed some other way (Cancel, Escape, outside tap): its result is false.
    Q_INVOKABLE void dismiss();

    // What the save sends now.
    virtual Json body() const;

    // Trimmed text, or null when that is empty.
    static Json optionalText(const QString& text);

signals:
    void openedChanged();
    void savingChanged();
    void valuesChanged();
    // A save succeeded, whether or not its dialog is still open.
    void saved();
    // The dialog closes with `result`.
    void finished(bool result);

protected:
    // `fields` in body order; `required` among them.
    RecordFormViewModel(const AppServices& services, RecordCollection collection, QStringList fields,
                        QStringList required, QObject* parent);
    // Opens the form for record `id` (none: a new one) with the given texts (absent: empty).
    void begin(std::optional<qint64> id, const QVariantMap& texts);
    const QStringList& fields() const { return m_fields; }

private:
    Task<> save(quint64 session, std::optional<qint64> id, Json body);
    void setSaving(bool saving);

    AppServices m_services;
    RecordCollection m_collection;
    QStringList m_fields;
    QStringList m_required;
    QVariantMap m_values;
    std::optional<qint64> m_id;
    bool m_open = false;
    bool m_saving = false;
    quint64 m_session = 0;  // one per opening: a late answer never touches a later form
};

// Text of an optional value for a form field (none: empty).
inline QString formText(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

}  // namespace corvane
