#pragma once

#include <QList>
#include <QString>

namespace corvane::update {

// The numbers of a version text: split at ".", each piece cut at its first non-digit and read as
// a decimal number (0 when nothing is left or it does not fit). "1.2.3-beta" gives 1, 2, 3;
// "rc1.2" gives 0, 2.
QList<qint64> versionParts(const QString& version);

// The first difference a − b over the first three parts (missing parts count as 0); 0 when
// they are equal. Parts after the third are ignored.
qint64 compareVersions(const QString& a, const QString& b);

}  // namespace corvane::update
