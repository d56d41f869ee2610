#include "field_description.h"

#include <algorithm>

namespace corvane {

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("text");
    case FieldKind::Multiline: return QStringLiteral("multiline");
    case FieldKind::Email: return QStringLiteral("email");
    case FieldKind::Phone: return QStringLiteral("phone");
    case FieldKind::Url: return QStringLiteral("url");
    case FieldKind::Color: return QStringLiteral("color");
    case FieldKind::Decimal: return QStringLiteral("decimal");
    case FieldKind::Date: return QStringLiteral("date");
    case FieldKind::Enum: return QStringLiteral("enum");
    case FieldKind::Tenant: return QStringLiteral("tenant");
    case FieldKind::User: return QStringLiteral("user");
    case FieldKind::Asset: return QStringLiteral("asset");
    case FieldKind::Contacts: return QStringLiteral("contacts");
    }
    return {};
}

bool isTextKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Multiline:
    case FieldKind::Email:
    case FieldKind::Phone:
    case FieldKind::Url:
    case FieldKind::Color:
        return true;
    default:
        return false;
    }
}

bool isPickerKind(FieldKind kind)
{
    return kind == FieldKind::Enum || kind == FieldKind::Tenant || kind == FieldKind::User || kind == FieldKind::Asset;
}

Field field(FieldKind kind, QString key, QString label)
{
    Field f;
    f.description.kind = kind;
    f.description.key = std::move(key);
    f.description.label = std::move(label);
    return f;
}

Field choice(QString key, QString label, QList<Choice> choices)
{
    Field f = field(FieldKind::Enum, std::move(key), std::move(label));
    f.description.choices = std::move(choices);
    return f;
}

QString choiceLabel(const QList<Choice>& choices, const QString& value)
{
    for (const Choice& c : choices)
        if (c.value == value)
            return c.label;
    return value;
}

const FieldDescription* FormDescription::find(const QString& key) const
{
    for (const FieldDescription& f : fields)
        if (f.key == key)
            return &f;
    return nullptr;
}

QStringList FormDescription::cardKeys() const
{
    QList<const FieldDescription*> shown;
    for (const FieldDescription& f : fields)
        if (f.cardLine > 0)
            shown << &f;
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->cardLine < b->cardLine; });
    QStringList keys;
    for (const FieldDescription* f : shown)
        keys << f->key;
    return keys;
}

}  // namespace corvane
