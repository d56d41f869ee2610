#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <utility>

namespace corvane {

// What a form field holds and how it is entered. Text kinds differ only in the keyboard they ask
// for; the others have inputs of their own.
enum class FieldKind {
    Text,
    Multiline,
    Email,
    Phone,
    Url,
    Color,     // hex text with a swatch; sent with a leading "#"
    Decimal,   // a number typed as text; text that does not read refuses the save
    Date,      // picked in a calendar; sent as local midnight without a zone
    Enum,      // one value of a fixed set; a value outside the set is kept as it is
    Tenant,    // the tenant directory
    User,      // the user directory (optionally administrators only)
    Asset,     // a list the family supplies
    Contacts,  // the contact persons editor
};

// "text", "multiline", … : how QML picks the input for a field.
QString kindName(FieldKind kind);
bool isTextKind(FieldKind kind);
bool isPickerKind(FieldKind kind);

// How a picker looks while its list is not there: plain (the drop-down offers its leading entry
// alone), a box with a small spinner and a muted line on failure, or a thin bar and a red line.
enum class PickerLook { Plain, Spinner, Bar };

// How a decimal field reads its text. Point: a dot is the decimal separator, anything else does
// not read. Comma: a comma counts as a dot as well.
enum class DecimalSeparator { Point, PointOrComma };

struct Choice {
    QString value;
    QString label;
};

// One field of a record family: everything the form, its body and the card need to know about it.
struct FieldDescription {
    QString key;    // the body key, and the field's name in the form
    QString label;  // "Name *"
    FieldKind kind = FieldKind::Text;
    bool required = false;
    // A blank required field refuses the save with this transient message; empty: silently.
    QString requiredMessage;
    int lines = 1;  // rows of a multi-line field
    QString hint;   // placeholder of an empty input
    bool monospace = false;
    bool labelAbove = false;  // pickers: the label sits above the drop-down
    QString section;          // a heading shown above the field ("Brand palette")

    // Pickers.
    QString noneLabel;  // the leading entry that stands for none (empty: no such entry)
    PickerLook look = PickerLook::Plain;
    bool adminsOnly = false;  // User
    QList<Choice> choices;    // Enum, in order
    QString initialChoice;    // Enum: the value of a new record

    // Decimal.
    DecimalSeparator separator = DecimalSeparator::Point;
    bool positive = false;  // zero and less refuse the save
    bool sentAsText = false;  // sent as the trimmed text, as typed (the server judges it)

    // Date: the calendar's range, from the day the picker opens (it always includes the value).
    std::function<std::pair<QDate, QDate>(QDate today)> dateRange;
    bool clearable = false;  // a set date can be removed
    bool paddedDate = false;  // shown as 07/03/2024 rather than 7/3/2024

    // Enum: a value outside the set shows the set's first entry (and is still sent).
    bool unlistedShowsFirst = false;
    // Takes half the form's width (two such fields side by side).
    bool half = false;

    // Shown disabled for an existing record (still sent), with this line under it.
    bool fixedOnEdit = false;
    QString fixedHelper;
    // Left out of a new record's body while empty (a body otherwise carries every key).
    bool omitEmptyOnCreate = false;

    // The card: 0 is not on it; otherwise the position of its muted line.
    int cardLine = 0;

    // What the input component takes besides (the contacts editor's texts, …).
    QVariantMap extra;
};

// Builders, so a family reads as a table: text("location", "Location").card(2).
struct Field {
    FieldDescription description;

    Field& required(QString message = {})
    {
        description.required = true;
        description.requiredMessage = std::move(message);
        return *this;
    }
    Field& lines(int n)
    {
        description.lines = n;
        return *this;
    }
    Field& hint(QString text)
    {
        description.hint = std::move(text);
        return *this;
    }
    Field& card(int line)
    {
        description.cardLine = line;
        return *this;
    }
    Field& none(QString label, PickerLook look = PickerLook::Plain)
    {
        description.noneLabel = std::move(label);
        description.look = look;
        return *this;
    }
    Field& look(PickerLook look)
    {
        description.look = look;
        return *this;
    }
    Field& above()
    {
        description.labelAbove = true;
        return *this;
    }
    Field& section(QString heading)
    {
        description.section = std::move(heading);
        return *this;
    }
    Field& admins()
    {
        description.adminsOnly = true;
        return *this;
    }
    Field& fixedOnEdit(QString helper)
    {
        description.fixedOnEdit = true;
        description.fixedHelper = std::move(helper);
        return *this;
    }
    Field& omitEmptyOnCreate()
    {
        description.omitEmptyOnCreate = true;
        return *this;
    }
    Field& monospace()
    {
        description.monospace = true;
        return *this;
    }
    Field& separator(DecimalSeparator s)
    {
        description.separator = s;
        return *this;
    }
    Field& asText()
    {
        description.sentAsText = true;
        return *this;
    }
    Field& padded()
    {
        description.paddedDate = true;
        return *this;
    }
    Field& unlistedShowsFirst()
    {
        description.unlistedShowsFirst = true;
        return *this;
    }
    Field& half()
    {
        description.half = true;
        return *this;
    }
    Field& positive()
    {
        description.positive = true;
        return *this;
    }
    Field& range(std::function<std::pair<QDate, QDate>(QDate)> r)
    {
        description.dateRange = std::move(r);
        return *this;
    }
    Field& clearable()
    {
        description.clearable = true;
        return *this;
    }
    Field& initial(QString value)
    {
        description.initialChoice = std::move(value);
        return *this;
    }
    Field& extra(const QString& name, const QVariant& value)
    {
        description.extra.insert(name, value);
        return *this;
    }
    operator FieldDescription() const { return description; }
};

Field field(FieldKind kind, QString key, QString label);
inline Field text(QString key, QString label)
{
    return field(FieldKind::Text, std::move(key), std::move(label));
}
inline Field multiline(QString key, QString label, int lines)
{
    return field(FieldKind::Multiline, std::move(key), std::move(label)).lines(lines);
}
inline Field email(QString key, QString label)
{
    return field(FieldKind::Email, std::move(key), std::move(label));
}
inline Field phone(QString key, QString label)
{
    return field(FieldKind::Phone, std::move(key), std::move(label));
}
inline Field decimal(QString key, QString label)
{
    return field(FieldKind::Decimal, std::move(key), std::move(label));
}
inline Field date(QString key, QString label)
{
    return field(FieldKind::Date, std::move(key), std::move(label));
}
inline Field tenant(QString key, QString label)
{
    return field(FieldKind::Tenant, std::move(key), std::move(label));
}
inline Field user(QString key, QString label)
{
    return field(FieldKind::User, std::move(key), std::move(label));
}
Field choice(QString key, QString label, QList<Choice> choices);

// The label of `value` in `choices`; the value itself when the set does not have it.
QString choiceLabel(const QList<Choice>& choices, const QString& value);

// A family's form: what it is called ("New Customer"), its fields in the order shown, its width
// and, where the body orders its keys otherwise, that order.
struct FormDescription {
    QString noun;
    QList<FieldDescription> fields;
    int width = 400;
    QStringList bodyOrder;  // empty: the fields' order

    const FieldDescription* find(const QString& key) const;
    // The keys of the fields shown on the card, by their line.
    QStringList cardKeys() const;
};

}  // namespace corvane
