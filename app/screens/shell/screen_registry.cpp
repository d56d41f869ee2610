/*
 * Turns a screen name into the URL of its QML file. The route table is searched first, then the
 * shell's own page, and a name that is unknown or not built gets PageNotAvailable.qml. source and
 * isBuilt share this lookup, so they agree on every name.
 */
#include "screens/shell/screen_registry.h"

#include "routing/route_table.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {

namespace {

QUrl moduleUrl(const QString& file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/") + file);
}

// Pages of the shell itself, not reached through a route of their own.
const RouteSpec* shellPage(const QString& screen)
{
    // Static, so the returned pointer stays valid after the call, like a route from the table.
    static const RouteSpec notFound = [] {
        RouteSpec page;
        page.screen = QStringLiteral("NotFoundScreen");
        page.qml = QStringLiteral("Corvane/Shell/NotFoundScreen.qml");
        return page;
    }();
    return screen == notFound.screen ? &notFound : nullptr;
}

const RouteSpec* builtRoute(const QString& screen)
{
    const RouteSpec* route = routeForScreen(screen);
    if (!route)
        route = shellPage(screen);
    return route && route->built() ? route : nullptr;
}

}  // namespace

Screens* Screens::create(QQmlEngine* engine, QJSEngine*)
{
    return new Screens(engine);
}

QUrl Screens::source(const QString& screen)
{
    const RouteSpec* route = builtRoute(screen);
    return moduleUrl(route ? route->qml : QStringLiteral("Corvane/Shell/PageNotAvailable.qml"));
}

bool Screens::isBuilt(const QString& screen)
{
    return builtRoute(screen) != nullptr;
}

}  // namespace corvane
