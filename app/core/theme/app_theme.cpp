/*
 * Supplies the type family that QML text is set in and registers the fonts bundled as resources.
 * useSettings has to run before an engine first asks for the singleton, because create copies the
 * pointer held at that moment; a later call leaves an existing AppTheme on its old source. From
 * then on a change of the settings reaches QML as familyChanged, and the family is worked out
 * again at each read.
 */
#include "theme/app_theme.h"

#include "theme/theme_settings.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QResource>

namespace corvane {

namespace {
QPointer<ThemeSettingsNotifier> g_settings;
}

AppTheme::AppTheme(ThemeSettingsNotifier* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    if (settings)
        connect(settings, &ThemeSettingsNotifier::changed, this, &AppTheme::familyChanged);
}

void AppTheme::useSettings(ThemeSettingsNotifier* settings)
{
    g_settings = settings;
}

AppTheme* AppTheme::create(QQmlEngine* engine, QJSEngine*)
{
    return new AppTheme(g_settings, engine);
}

QString AppTheme::family() const
{
    return familyFor(m_settings ? m_settings->fontId() : QStringLiteral("space_grotesk"));
}

QString AppTheme::familyFor(const QString& fontId)
{
    const QString family = fontFamilyForId(fontId);
    // "space_grotesk" gives "Space Grotesk"; "inter" gives an empty family and so takes the
    // application font's.
    return family.isEmpty() ? QGuiApplication::font().family() : family;
}

QString AppTheme::previewFamilyFor(const QString& fontId)
{
    if (fontId == u"system")
        return QGuiApplication::font().family();
    QString family = fontId;
    return family.replace(u'_', u' ');
}

bool AppTheme::loadBundledFonts()
{
    // The initialiser of the static runs once per process, so later calls return the first result
    // without registering the fonts again.
    static const bool loaded = [] {
        bool ok = true;
        int count = 0;
        QDirIterator it(QStringLiteral(":/qt/qml/Corvane/resources/fonts"));
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(u".ttf") && !path.endsWith(u".woff"))
                continue;
            ++count;
            // Handed over as data that points into the program where the resource is stored
            // uncompressed: loading by path reads each file into memory twice (once here, once
            // when the font is first drawn).
            const QResource resource(path);
            const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                : resource.uncompressedData();
            // The call stands left of && so that the remaining fonts are still registered after
            // one has failed.
            ok = QFontDatabase::addApplicationFontFromData(data) >= 0 && ok;
        }
        // An absent or empty resource folder yields no font and counts as a failure.
        return ok && count > 0;
    }();
    return loaded;
}

}  // namespace corvane
