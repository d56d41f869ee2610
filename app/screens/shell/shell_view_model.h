#pragma once

#include "providers/auth_state.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;
class Router;
class ThemeSettingsNotifier;

// What the navigation frame shows: entries with their active state for the current location,
// the phone title, the user footer and the collapsed flag.
class ShellViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY locationChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY userChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userRole READ userRole NOTIFY userChanged)
    Q_PROPERTY(QString userInitial READ userInitial NOTIFY userChanged)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY collapsedChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY companyChanged)
    // Rows with the roles kind ("heading", "divider", "item", "more"), label, route, icon (an Icons
    // key) and active; a new location changes only "active".
    Q_PROPERTY(QAbstractItemModel* sidebarEntries READ sidebarEntries CONSTANT)
    Q_PROPERTY(QAbstractItemModel* drawerEntries READ drawerEntries CONSTANT)
    Q_PROPERTY(QAbstractItemModel* bottomEntries READ bottomEntries CONSTANT)
public:
    static constexpr int kPhoneBelow = 600;

    ShellViewModel(Router& router, ThemeSettingsNotifier& theme, QObject* parent = nullptr);

    void setAuth(const AuthState& state);

    QString location() const;
    bool isAdmin() const { return m_auth.isAdmin(); }
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    QAbstractItemModel* sidebarEntries() const;
    QAbstractItemModel* drawerEntries() const;
    QAbstractItemModel* bottomEntries() const;
    QString pageTitle() const;
    QString companyName() const;
    bool hasUser() const { return m_auth.signedIn(); }
    QString userName() const;
    QString userRole() const;
    QString userInitial() const;

    // Width 600 and up gets the sidebar layout; narrower windows the phone layout.
    Q_INVOKABLE static bool isDesktopWidth(qreal width) { return width >= kPhoneBelow; }
    Q_INVOKABLE void toggleCollapsed() { setCollapsed(!m_collapsed); }

signals:
    void locationChanged();  // with the page title and the entries' active flags
    void userChanged();  // with the entries the role offers
    void collapsedChanged();
    void companyChanged();

private:
    void routerChanged();
    void syncEntries();

    Router& m_router;
    ThemeSettingsNotifier& m_theme;
    AuthState m_auth;
    bool m_collapsed = false;
    QString m_location;
    QString m_company;
    KeyedRowsModel* m_sidebar;
    KeyedRowsModel* m_drawer;
    KeyedRowsModel* m_bottom;
};

}  // namespace corvane
