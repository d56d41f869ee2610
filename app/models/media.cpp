/*
 * Reads attached files and decides whether one can be treated as an image. listFrom passes each
 * element of the owner's array to fromJson.
 */
#include "media.h"

#include <QUrl>

namespace corvane {

Media Media::fromJson(const JsonObject& json)
{
    Media m;
    m.id = json.requireInt("id");
    m.url = json.stringOr("url", QString());
    m.type = json.optString("type");
    // A name that is given wins. Otherwise "/files/7/photo.png" gives "photo.png", and without a
    // url the name stays empty.
    if (const auto name = json.optString("name"))
        m.name = *name;
    else if (json.contains("url"))
        m.name = m.url.section(u'/', -1);
    return m;
}

QList<Media> Media::listFrom(const JsonObject& owner, const std::string& key)
{
    const auto list = owner.listOf<Media>(key, [](const JsonObject& o) { return fromJson(o); });
    return QList<Media>(list.begin(), list.end());
}

bool Media::isImage() const
{
    if (type.value_or(QString()).startsWith(QLatin1String("image/")))
        return true;
    // Taking the path drops any query, so "/files/a.PNG?w=200" is tested as "/files/a.png". Text
    // that does not parse as a url is tested whole.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString path = (parsed.isValid() ? parsed.path() : url).toLower();
    static const char* const extensions[] = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp", ".heic"};
    for (const char* ext : extensions) {
        if (path.endsWith(QLatin1String(ext)))
            return true;
    }
    return false;
}

}  // namespace corvane
