#pragma once

#include "providers/auth_state.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// An application location: a path and an optional query ("/tickets?scope=assigned").
struct Location {
    QString path;
    QString query;  // without the "?"

    static Location parse(const QString& text);
    QString toString() const;
    // The first value of `key` in the query, if present.
    std::optional<QString> queryValue(const QString& key) const;
};

// Paths that only administrators may open, in the order they are checked.
const QStringList& adminOnlyPrefixes();
QString roleHome(bool isAdmin);

// Where a navigation to `location` must go instead, or nothing when it may stay.
std::optional<QString> redirectFor(const QString& location, bool signedIn, bool isAdmin);

// The screen a location shows and its parameters. Screens are named after their QML type;
// "NotFoundScreen" covers unknown paths and ids that are not decimal integers.
struct RouteMatch {
    QString screen;
    QVariantMap params;
    bool inShell = false;

    friend bool operator==(const RouteMatch&, const RouteMatch&) = default;
};
RouteMatch matchRoute(const QString& location);

// The pages on screen, bottom to top. A page pushed over another leaves that one alive, so
// going back finds it in the state it was left in.
class RouteStackModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the router")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ScreenRole = Qt::UserRole + 1, LocationRole, ParamsRole, InShellRole };

    struct Entry {
        QString location;
        RouteMatch match;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Entry>& entries() const { return m_entries; }
    void replaceAll(Entry entry);
    void push(Entry entry);
    void pop();

signals:
    void countChanged();

private:
    QList<Entry> m_entries;
};

// The application's router: every navigation passes the sign-in and role redirect first.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QVariantMap params READ params NOTIFY changed)
    Q_PROPERTY(bool inShell READ inShell NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(corvane::RouteStackModel* stack READ stack CONSTANT)
public:
    static constexpr const char* kInitialLocation = "/login";

    explicit Router(QObject* parent = nullptr);

    // The sign-in state the redirect reads. Changing it never navigates by itself.
    void setAuth(bool loading, const AuthState& state);
    bool signedIn() const { return !m_authLoading && m_auth.signedIn(); }
    bool isAdmin() const { return signedIn() && m_auth.isAdmin(); }

    // The first navigation, to the initial location; later calls do nothing.
    void start();
    bool started() const { return m_started; }

    // Replaces every page with `location` (after the redirect).
    Q_INVOKABLE void go(const QString& location);
    // Stacks `location` over the current page; a redirect out of the shell replaces instead.
    Q_INVOKABLE void push(const QString& location);
    // Returns to the page under the current one; false when there is none.
    Q_INVOKABLE bool back();

    QString location() const;
    QString path() const { return Location::parse(location()).path; }
    QString query() const { return Location::parse(location()).query; }
    QString screen() const;
    QVariantMap params() const;
    bool inShell() const;
    bool canGoBack() const { return m_stack.rowCount() > 1; }
    RouteStackModel* stack() { return &m_stack; }

signals:
    void changed();

private:
    QString resolve(const QString& location) const;

    RouteStackModel m_stack;
    AuthState m_auth;
    bool m_authLoading = true;
    bool m_started = false;
};

}  // namespace corvane
