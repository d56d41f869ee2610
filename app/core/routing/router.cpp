/*
 * Turns a location string into the page to show and keeps the open pages as a list model for QML.
 * A navigation first runs through the redirect rule, using the sign-in state last handed to the
 * router; the result is matched against the route table and stored with its match as a stack
 * entry. The current location, screen and parameters are read from the top entry. While the auth
 * state is still loading, navigations resolve as signed out.
 */
#include "routing/router.h"

#include "routing/route_table.h"

#include <QUrlQuery>

namespace corvane {

namespace {

constexpr int kMaxRedirects = 5;

// Compares with ASCII digits, since QChar::isDigit would also take digits of other scripts. A sign
// or a space fails, so "-5" is no id, while "007" is one.
bool isDecimalId(const QString& text)
{
    if (text.isEmpty() || text.size() > 18)  // 18 digits always fit in a 64-bit id
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

RouteMatch notFound(const QString& path, const QString& kind = {}, const QString& id = {})
{
    QVariantMap params{{QStringLiteral("path"), path},
                       {QStringLiteral("message"), QStringLiteral("There is no page at %1.").arg(path)}};
    if (!kind.isEmpty()) {
        params.insert(QStringLiteral("kind"), kind);
        params.insert(QStringLiteral("id"), id);
        // Both values go into one arg call, so a "%2" inside the id is shown as it stands and not
        // replaced by the kind.
        params.insert(QStringLiteral("message"), QStringLiteral("\"%1\" is not a valid %2 number.").arg(id, kind));
    }
    return {QStringLiteral("NotFoundScreen"), params, true};
}

// "/tickets/12" under "/tickets/:id": the id route, or not found when the id is not a number.
std::optional<RouteMatch> matchDetail(const QString& path, const RouteSpec& route)
{
    // No value lets matchRoute try the next route; a not-found match ends its search. Under
    // "/tickets/", "12" gives the screen, "12/x" the general message, and "abc" or an empty id the
    // message naming the route's kind, if it has one.
    const QString prefix = route.prefix();
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QString id = path.mid(prefix.size());
    if (id.contains(u'/'))
        return notFound(path);
    if (!isDecimalId(id))
        return notFound(path, route.detailKind, id);
    return RouteMatch{route.screen, {{QStringLiteral("id"), id.toLongLong()}}, true};
}

}  // namespace

Location Location::parse(const QString& text)
{
    const qsizetype mark = text.indexOf(u'?');
    if (mark < 0)
        return {text, {}};
    return {text.left(mark), text.mid(mark + 1)};
}

QString Location::toString() const
{
    return query.isEmpty() ? path : path + u'?' + query;
}

std::optional<QString> Location::queryValue(const QString& key) const
{
    // A key present without a value gives an empty string, not nullopt; addQueryParams treats both
    // alike.
    const QUrlQuery q(query);
    if (!q.hasQueryItem(key))
        return std::nullopt;
    return q.queryItemValue(key, QUrl::FullyDecoded);
}

const QStringList& adminOnlyPrefixes()
{
    // Built once, on the first call. Detail routes are left out because redirectFor compares by
    // prefix: an entry "/x" already covers "/x/12".
    static const QStringList prefixes = [] {
        QStringList list;
        for (const RouteSpec& route : routeTable())
            if (route.adminOnly && !route.isDetail())
                list.append(route.path);
        return list;
    }();
    return prefixes;
}

QString roleHome(bool isAdmin)
{
    return isAdmin ? QStringLiteral("/dashboard") : QStringLiteral("/tickets");
}

std::optional<QString> redirectFor(const QString& location, bool signedIn, bool isAdmin)
{
    // Only the path decides, and the target replaces the whole location, query included. The order
    // counts: "/login" has to be handled before the signed-out check, which would otherwise send
    // it to itself.
    const QString path = Location::parse(location).path;
    if (path.startsWith(u"/marketing"))
        return signedIn ? roleHome(isAdmin) : QStringLiteral("/login");
    if (path == u"/login")
        return signedIn ? std::optional<QString>(roleHome(isAdmin)) : std::nullopt;
    if (!signedIn)
        return QStringLiteral("/login");
    if (!isAdmin) {
        for (const QString& prefix : adminOnlyPrefixes())
            if (path.startsWith(prefix))
                return QStringLiteral("/tickets");
    }
    return std::nullopt;
}

namespace {

// The query parameters the route hands its page, with their values when absent or empty.
void addQueryParams(QVariantMap& params, const RouteSpec& route, const Location& loc)
{
    for (const auto& [name, fallback] : route.queryParams) {
        const QString value = loc.queryValue(name).value_or(QString());
        params.insert(name, value.isEmpty() ? fallback : value);
    }
}

}  // namespace

RouteMatch matchRoute(const QString& location)
{
    const Location loc = Location::parse(location);
    for (const RouteSpec& route : routeTable()) {
        if (route.isDetail()) {
            // A fitting prefix ends the search even with a bad id, so a plain route below the same
            // prefix is reached only if it comes earlier in the table.
            if (auto m = matchDetail(loc.path, route)) {
                if (m->screen == route.screen)
                    addQueryParams(m->params, route, loc);
                return *m;
            }
            continue;
        }
        if (loc.path != route.path)
            continue;
        QVariantMap params;
        addQueryParams(params, route, loc);
        return {route.screen, params, route.inShell};
    }
    return notFound(loc.path);
}

int RouteStackModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RouteStackModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& e = m_entries.at(index.row());
    switch (role) {
    case ScreenRole: return e.match.screen;
    case LocationRole: return e.location;
    case ParamsRole: return e.match.params;
    case InShellRole: return e.match.inShell;
    default: return {};
    }
}

QHash<int, QByteArray> RouteStackModel::roleNames() const
{
    return {{ScreenRole, "screen"}, {LocationRole, "location"}, {ParamsRole, "params"}, {InShellRole, "inShell"}};
}

void RouteStackModel::replaceAll(Entry entry)
{
    beginResetModel();
    m_entries = {std::move(entry)};
    endResetModel();
    emit countChanged();
}

void RouteStackModel::push(Entry entry)
{
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size()));
    m_entries.append(std::move(entry));
    endInsertRows();
    emit countChanged();
}

void RouteStackModel::pop()
{
    if (m_entries.isEmpty())
        return;
    beginRemoveRows({}, int(m_entries.size()) - 1, int(m_entries.size()) - 1);
    m_entries.removeLast();
    endRemoveRows();
    emit countChanged();
}

// The model is a member and also a QObject child of the router. Members are destroyed before the
// QObject base deletes its children, so it is not deleted twice.
Router::Router(QObject* parent)
    : QObject(parent)
    , m_stack(this)
{
}

void Router::setAuth(bool loading, const AuthState& state)
{
    m_authLoading = loading;
    m_auth = state;
}

void Router::start()
{
    // go() sets the flag too, so a navigation made before start() is not overwritten by the
    // initial location.
    if (m_started)
        return;
    m_started = true;
    go(QString::fromLatin1(kInitialLocation));
}

QString Router::resolve(const QString& location) const
{
    QString current = location;
    // A redirect target passes the rule again; the rule settles in one step, the cap guards edits.
    for (int i = 0; i < kMaxRedirects; ++i) {
        // Signed out, "/tickets/12" becomes "/login"; the second pass finds nothing to change and
        // stops.
        auto next = redirectFor(current, signedIn(), isAdmin());
        if (!next || *next == current)
            break;
        current = *next;
    }
    return current;
}

void Router::go(const QString& location)
{
    m_started = true;
    const QString target = resolve(location);
    m_stack.replaceAll({target, matchRoute(target)});
    emit changed();
}

void Router::push(const QString& location)
{
    const QString target = resolve(location);
    RouteMatch match = matchRoute(target);
    // Stacking needs a shell page both below and on top; otherwise the page replaces the stack.
    // go() resolves the target again, which leaves a settled location as it is.
    if (m_stack.rowCount() == 0 || !match.inShell || !inShell()) {
        go(target);
        return;
    }
    m_stack.push({target, std::move(match)});
    emit changed();
}

bool Router::back()
{
    if (!canGoBack())
        return false;
    // The entry underneath returns with the location and match it was stacked with; neither is
    // computed again.
    m_stack.pop();
    emit changed();
    return true;
}

QString Router::location() const
{
    return m_stack.entries().isEmpty() ? QString() : m_stack.entries().last().location;
}

QString Router::screen() const
{
    return m_stack.entries().isEmpty() ? QString() : m_stack.entries().last().match.screen;
}

QVariantMap Router::params() const
{
    return m_stack.entries().isEmpty() ? QVariantMap() : m_stack.entries().last().match.params;
}

bool Router::inShell() const
{
    return !m_stack.entries().isEmpty() && m_stack.entries().last().match.inShell;
}

}  // namespace corvane
