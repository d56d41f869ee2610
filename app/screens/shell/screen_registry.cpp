#include "screen_registry.h"

#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {

namespace {

const QHash<QString, QString>& builtScreens()
{
    static const QHash<QString, QString> screens = {
        {QStringLiteral("LoginScreen"), QStringLiteral("screens/login/LoginScreen.qml")},
        {QStringLiteral("SettingsScreen"), QStringLiteral("screens/settings/SettingsScreen.qml")},
        {QStringLiteral("TicketsScreen"), QStringLiteral("screens/tickets/TicketsScreen.qml")},
        {QStringLiteral("DashboardScreen"), QStringLiteral("screens/dashboard/DashboardScreen.qml")},
        {QStringLiteral("NotFoundScreen"), QStringLiteral("screens/shell/NotFoundScreen.qml")},
        {QStringLiteral("TicketDetailScreen"), QStringLiteral("screens/tickets/TicketDetailScreen.qml")},
    };
    return screens;
}

QUrl moduleUrl(const QString& file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvane/") + file);
}

}  // namespace

Screens* Screens::create(QQmlEngine* engine, QJSEngine*)
{
    return new Screens(engine);
}

QUrl Screens::source(const QString& screen)
{
    const auto it = builtScreens().constFind(screen);
    return moduleUrl(it != builtScreens().constEnd() ? *it : QStringLiteral("screens/shell/PageNotAvailable.qml"));
}

bool Screens::isBuilt(const QString& screen)
{
    return builtScreens().contains(screen);
}

Messages& Messages::instance()
{
    static auto* messages = new Messages;
    return *messages;
}

Messages* Messages::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

}  // namespace corvane
