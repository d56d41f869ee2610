#include "app_theme.h"

#include "theme_settings.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

namespace corvane {

AppTheme* AppTheme::create(QQmlEngine* engine, QJSEngine*)
{
    return new AppTheme(engine);
}

QString AppTheme::familyFor(const QString& fontId)
{
    const QString family = fontFamilyForId(fontId);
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
    static const bool loaded = [] {
        bool ok = true;
        int count = 0;
        QDirIterator it(QStringLiteral(":/qt/qml/Corvane/resources/fonts"));
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(u".ttf") && !path.endsWith(u".woff"))
                continue;
            ++count;
            ok = QFontDatabase::addApplicationFont(path) >= 0 && ok;
        }
        return ok && count > 0;
    }();
    return loaded;
}

}  // namespace corvane
