/*
 * Reduces version texts to numbers and compares them part by part.
 */
#include "version_rules.h"

namespace corvane::update {

QList<qint64> versionParts(const QString& version)
{
    QList<qint64> parts;
    for (const QString& piece : version.split(u'.')) {
        qsizetype digits = 0;
        while (digits < piece.size() && piece.at(digits) >= u'0' && piece.at(digits) <= u'9')
            ++digits;
        bool ok = false;
        const qint64 value = piece.left(digits).toLongLong(&ok, 10);
        // A failed piece still takes its place as 0, so later parts do not shift.
        parts.append(ok ? value : 0);
    }
    return parts;
}

qint64 compareVersions(const QString& a, const QString& b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    for (qsizetype i = 0; i < 3; ++i) {
        // Parts are never negative, so this cannot overflow. 1.10.0 against 1.9.5 gives 0, then 1:
        // newer.
        const qint64 difference = left.value(i, 0) - right.value(i, 0);
        if (difference != 0)
            return difference;
    }
    return 0;
}

}  // namespace corvane::update
