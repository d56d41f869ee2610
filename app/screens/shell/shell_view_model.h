#pragma once

#include "providers/auth_state.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class Router;
class ThemeSettingsNotifier;

// What the navigation frame shows: entries with their active state for the current location,
// the phone title, the user footer and the collapsed flag.
class ShellViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY changed)
    Q_PROPERTY(QVariantList sidebarEntries READ sidebarEntries NOTIFY changed)
    Q_PROPERTY(QVariantList drawerEntries READ drawerEntries NOTIFY changed)
    Q_PROPERTY(QVariantList bottomEntries READ bottomEntries NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userRole READ userRole NOTIFY changed)
    Q_PROPERTY(QString userInitial READ userInitial NOTIFY changed)
public:
    static constexpr int kPhoneBelow = 600;

    ShellViewModel(Router& router, ThemeSettingsNotifier& theme, QObject* parent = nullptr);

    void setAuth(const AuthState& state);

    QString location() const;
    bool isAdmin() const { return m_auth.isAdmin(); }
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    QVariantList sidebarEntries() const;
    QVariantList drawerEntries() const;
    QVariantList bottomEntries() const;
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
    void changed();

private:
    Router& m_router;
    ThemeSettingsNotifier& m_theme;
    AuthState m_auth;
    bool m_collapsed = false;
};

}  // namespace corvane
