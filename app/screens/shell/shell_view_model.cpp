/*
 * Turns the router's location, the sign-in state and the theme's company name into what the
 * application frame shows. It keeps a copy of each and compares new values with it, so repeated
 * notifications cause no signals. syncEntries refills the sidebar, drawer and bottom bar together,
 * since their rows depend on both the location and the role.
 */
#include "shell_view_model.h"

#include "routing/router.h"
#include "shell_rules.h"
#include "state/keyed_rows_model.h"
#include "theme/theme_settings.h"

namespace corvane {

namespace {

// Must match the keys NavEntry::toVariant writes, as its map is passed on as the row's values.
const QByteArrayList kEntryFields{"kind", "label", "route", "icon", "active"};

// Entries have no ids: a place's rows are keyed by position, so a new location or role changes
// the rows in place.
void syncPlace(KeyedRowsModel* model, shell::NavPlace place, bool isAdmin, const QString& location)
{
    QList<KeyedRowsModel::Row> rows;
    for (const shell::NavEntry& entry : shell::navEntries(place, isAdmin))
        rows.append({rows.size(), entry.toVariant(location)});
    model->sync(rows);
}

}  // namespace

ShellViewModel::ShellViewModel(Router& router, ThemeSettingsNotifier& theme, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_theme(theme)
    , m_location(router.location())
    , m_company(theme.companyName())
    , m_sidebar(new KeyedRowsModel(kEntryFields, this))
    , m_drawer(new KeyedRowsModel(kEntryFields, this))
    , m_bottom(new KeyedRowsModel(kEntryFields, this))
{
    // The initialiser list has already read the location, so the models have rows before the
    // router first reports a change.
    syncEntries();
    connect(&m_router, &Router::changed, this, &ShellViewModel::routerChanged);
    connect(&m_theme, &ThemeSettingsNotifier::changed, this, [this] {
        const QString company = m_theme.companyName();
        if (company == m_company)
            return;
        m_company = company;
        emit companyChanged();
    });
}

void ShellViewModel::routerChanged()
{
    const QString location = m_router.location();
    if (location == m_location)
        return;
    // Stored first, then the rows, then the signal, so a handler of locationChanged finds the new
    // location and the new active marks.
    m_location = location;
    syncEntries();
    emit locationChanged();
}

void ShellViewModel::syncEntries()
{
    syncPlace(m_sidebar, shell::NavPlace::Sidebar, isAdmin(), m_location);
    syncPlace(m_drawer, shell::NavPlace::Drawer, isAdmin(), m_location);
    syncPlace(m_bottom, shell::NavPlace::BottomBar, isAdmin(), m_location);
}

void ShellViewModel::setAuth(const AuthState& state)
{
    // The frame starts expanded after each sign-in.
    if (state.signedIn() && !m_auth.signedIn())
        setCollapsed(false);
    if (state == m_auth)
        return;
    // Replaced only after the sign-in test above, which needs the old state, and before
    // syncEntries, so the rows follow the new user. AppRoot passes an empty state while loading,
    // so a signed-in state after that counts as a new sign-in and expands the frame.
    m_auth = state;
    syncEntries();
    emit userChanged();
}

QString ShellViewModel::location() const
{
    return m_location;
}

void ShellViewModel::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    emit collapsedChanged();
}

QAbstractItemModel* ShellViewModel::sidebarEntries() const
{
    return m_sidebar;
}

QAbstractItemModel* ShellViewModel::drawerEntries() const
{
    return m_drawer;
}

QAbstractItemModel* ShellViewModel::bottomEntries() const
{
    return m_bottom;
}

QString ShellViewModel::pageTitle() const
{
    return shell::pageTitle(m_location);
}

QString ShellViewModel::companyName() const
{
    return m_company;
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
    // A user named "desk" gives "D"; with nobody signed in the name is empty and "?" stands in.
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

}  // namespace corvane
