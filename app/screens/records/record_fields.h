#pragma once

#include "field_description.h"
#include "models/contact.h"
#include "support/timestamp.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <optional>

namespace corvane {

// A record's value as a form holds it (see RecordForm): absent values are an invalid QVariant.
inline QVariant formValue(const QString& v)
{
    return v;
}
inline QVariant formValue(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}
inline QVariant formValue(qint64 v)
{
    return v;
}
inline QVariant formValue(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}
inline QVariant formValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}
inline QVariant formValue(const std::optional<Timestamp>& v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
inline QVariant formValue(const QList<RecordContact>& v)
{
    return QVariant::fromValue(v);
}

// One field of a family bound to where its record of type T keeps the value: a member, a
// function (nested values: a project's manager id), or nothing (the form starts it empty).
template <typename T>
struct BoundField {
    FieldDescription description;
    std::function<QVariant(const T&)> read;

    BoundField(const Field& f)  // NOLINT: a family's table lists plain fields too
        : description(f.description)
    {
    }
    template <typename M>
    BoundField(const Field& f, M T::*member)
        : description(f.description)
        , read([member](const T& record) { return formValue(record.*member); })
    {
    }
    BoundField(const Field& f, std::function<QVariant(const T&)> reader)
        : description(f.description)
        , read(std::move(reader))
    {
    }
};

// A record family on the client, described once: from it follow the form's fields, rules and
// body (RecordForm over `form()`), the edit form's values (`valuesOf`) and the card's lines.
template <typename T>
struct RecordFields {
    RecordFields(QString noun, QList<BoundField<T>> fields, int width = 400, QStringList bodyOrder = {})
        : noun(std::move(noun))
        , fields(std::move(fields))
        , width(width)
        , bodyOrder(std::move(bodyOrder))
    {
    }

    QString noun;
    QList<BoundField<T>> fields;
    int width = 400;
    QStringList bodyOrder;  // empty: the fields' order

    FormDescription form() const
    {
        FormDescription description{noun, {}, width, bodyOrder};
        for (const BoundField<T>& f : fields)
            description.fields.append(f.description);
        return description;
    }

    QVariantMap valuesOf(const T& record) const
    {
        QVariantMap values;
        for (const BoundField<T>& f : fields)
            if (f.read)
                values.insert(f.description.key, f.read(record));
        return values;
    }

    // The card's muted lines: the present values of the fields on the card, by their line.
    QStringList cardLines(const T& record) const
    {
        QList<const BoundField<T>*> shown;
        for (const BoundField<T>& f : fields)
            if (f.description.cardLine > 0 && f.read)
                shown << &f;
        std::stable_sort(shown.begin(), shown.end(),
                         [](auto* a, auto* b) { return a->description.cardLine < b->description.cardLine; });
        QStringList lines;
        for (const BoundField<T>* f : shown) {
            const QVariant v = f->read(record);
            if (v.isValid() && !v.isNull())
                lines << v.toString();
        }
        return lines;
    }
};

}  // namespace corvane
