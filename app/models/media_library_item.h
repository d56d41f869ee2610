#pragma once

#include "support/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// A file of the media library.
struct MediaLibraryItem {
    qint64 id = 0;
    QString name;
    QString url;  // absolute
    QString mimeType = QStringLiteral("application/octet-stream");
    qint64 size = 0;  // bytes
    std::optional<QString> category;

    bool isImage() const { return mimeType.startsWith(u"image/"); }
    // "", "1023 B", "1 KB", "1024 KB", "1.0 MB".
    QString sizeLabel() const;

    static MediaLibraryItem fromJson(const JsonObject& json);
};

// One load of the library: the items of a filter and every category the library has.
struct MediaResult {
    QList<MediaLibraryItem> items;
    QStringList categories;

    static MediaResult fromJson(const Json& reply);
};

}  // namespace corvane
