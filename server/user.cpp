#include "user.h"

#include "clock.h"
#include "db.h"

namespace corvane {

const char* const kUserColumns = "u.id, u.email, u.name, u.role, u.tenant_id, u.created_at";

std::string User::displayName() const
{
    if (name && !name->empty())
        return *name;
    return email.substr(0, email.find('@'));
}

User readUser(const Statement& st, int c)
{
    User u;
    u.id = st.getInt(c);
    u.email = st.getText(c + 1);
    u.name = st.getOptText(c + 2);
    u.role = st.getText(c + 3);
    u.tenantId = st.getOptInt(c + 4);
    u.createdAt = st.getInt(c + 5);
    return u;
}

std::optional<User> findUser(Connection& conn, std::int64_t id)
{
    Statement st(conn, std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.id = ?");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return readUser(st);
}

std::optional<User> findActiveUser(Connection& conn, std::int64_t id)
{
    Statement st(conn, std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.id = ? AND u.erased_at IS NULL");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return readUser(st);
}

std::optional<User> findUserByEmail(Connection& conn, const std::string& email)
{
    Statement st(conn, std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.email = ? AND u.erased_at IS NULL");
    st.bind(1, email);
    if (!st.step())
        return std::nullopt;
    return readUser(st);
}

Json userJson(const User& user)
{
    return Json{{"id", user.id},
                {"email", user.email},
                {"name", user.name ? Json(*user.name) : Json(nullptr)},
                {"role", user.role},
                {"tenantId", user.tenantId ? Json(*user.tenantId) : Json(nullptr)},
                {"createdAt", formatIso(user.createdAt)}};
}

Json userRef(const User& user)
{
    return Json{{"id", user.id}, {"name", user.name ? Json(*user.name) : Json(nullptr)}, {"email", user.email}};
}

Json userRefOrNull(Connection& conn, const std::optional<std::int64_t>& id)
{
    if (!id)
        return nullptr;
    const auto user = findUser(conn, *id);
    return user ? userRef(*user) : Json(nullptr);
}

void requireAdmin(const User& user)
{
    if (!user.isAdmin())
        throw forbidden();
}

}  // namespace corvane
