#include "shell_view_model.h"

#include "routing/router.h"
#include "shell_rules.h"
#include "theme/theme_settings.h"

namespace corvane {

namespace {

QVariantList entriesFor(shell::NavPlace place, bool isAdmin, const QString& location)
{
    QVariantList out;
    for (const shell::NavEntry& entry : shell::navEntries(place, isAdmin))
        out.append(entry.toVariant(location));
    return out;
}

}  // namespace

ShellViewModel::ShellViewModel(Router& router, ThemeSettingsNotifier& theme, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_theme(theme)
{
    connect(&m_router, &Router::changed, this, &ShellViewModel::changed);
    connect(&m_theme, &ThemeSettingsNotifier::changed, this, &ShellViewModel::changed);
}

void ShellViewModel::setAuth(const AuthState& state)
{
    // The frame starts expanded after each sign-in.
    if (state.signedIn() && !m_auth.signedIn())
        m_collapsed = false;
    m_auth = state;
    emit changed();
}

QString ShellViewModel::location() const
{
    return m_router.location();
}

void ShellViewModel::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    emit changed();
}

QVariantList ShellViewModel::sidebarEntries() const
{
    return entriesFor(shell::NavPlace::Sidebar, isAdmin(), location());
}

QVariantList ShellViewModel::drawerEntries() const
{
    return entriesFor(shell::NavPlace::Drawer, isAdmin(), location());
}

QVariantList ShellViewModel::bottomEntries() const
{
    return entriesFor(shell::NavPlace::BottomBar, isAdmin(), location());
}

QString ShellViewModel::pageTitle() const
{
    return shell::pageTitle(location());
}

QString ShellViewModel::companyName() const
{
    return m_theme.companyName();
}

QString ShellViewModel::userName() const
{
    return m_auth.user ? m_auth.user->displayName() : QString();
}

QString ShellViewModel::userRole() const
{
    return m_auth.user ? m_auth.user->role : QString();
}

QString ShellViewModel::userInitial() const
{
    const QString name = userName();
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

}  // namespace corvane
