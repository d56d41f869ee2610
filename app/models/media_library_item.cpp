/*
 * Reads a load of the media library, items and category names together, and formats file sizes for
 * display. MediaResult::fromJson unwraps the reply and has MediaLibraryItem::fromJson build each
 * item.
 */
#include "media_library_item.h"

#include "support/timestamp.h"

#include <cmath>

namespace corvane {

// Bytes and kilobytes show no decimals, megabytes show one: 1536 is 1.5 KB and rounds to "2 KB",
// while 1572864 gives "1.5 MB". Sizes below 1, including the default 0 of a missing size, give no
// label.
QString MediaLibraryItem::sizeLabel() const
{
    if (size < 1)
        return {};
    if (size < 1024)
        return QString::number(size) + QStringLiteral(" B");
    if (size >= 1048576)
        return QString::number(double(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(std::llround(double(size) / 1024.0)) + QStringLiteral(" KB");
}

MediaLibraryItem MediaLibraryItem::fromJson(const JsonObject& json)
{
    MediaLibraryItem m;
    m.id = json.requireInt("id");
    m.name = json.stringOr("name", QString());
    m.url = json.stringOr("url", QString());
    m.mimeType = json.stringOr("mimeType", QStringLiteral("application/octet-stream"));
    // The size is read as a decimal and cut to whole bytes, so 10.9 is stored as 10.
    if (const auto size = json.optDecimal("size"))
        m.size = qint64(*size);
    m.category = json.optString("category");
    (void)json.requireTimestamp("createdAt");
    (void)json.optString("description");
    return m;
}

MediaResult MediaResult::fromJson(const Json& reply)
{
    const JsonObject object(reply, "mediaLibrary");
    MediaResult result;
    for (auto& item : object.listOf<MediaLibraryItem>("items", &MediaLibraryItem::fromJson))
        result.items.append(std::move(item));
    if (const Json* categories = object.find("categories")) {
        if (!categories->is_array())
            object.fail("categories", "a list", *categories);
        // A category that is not text is kept as its JSON text instead of failing the load.
        for (const Json& c : *categories)
            result.categories << (c.is_string() ? toQString(c.get<std::string>()) : toQString(c.dump()));
    }
    return result;
}

}  // namespace corvane
