#pragma once

#include "support/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// A file attached to a ticket or a comment.
struct Media {
    qint64 id = 0;
    QString name;  // "name", else the last segment of the url
    QString url;
    std::optional<QString> type;  // MIME type

    static Media fromJson(const JsonObject& json);
    // A JSON array of media objects; null or missing gives an empty list.
    static QList<Media> listFrom(const JsonObject& owner, const std::string& key);

    // By MIME type when it says "image/", else by the file extension of the url's path.
    bool isImage() const;

    friend bool operator==(const Media&, const Media&) = default;
};

}  // namespace corvane
