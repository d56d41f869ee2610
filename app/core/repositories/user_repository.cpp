/*
 * Fetches and edits directory users through the API client, turning replies into User records.
 * Arguments are moved into the call, and errors from the client or from reading a record pass to
 * the awaiting caller.
 */
#include "user_repository.h"

namespace corvane {

Task<QList<User>> UserRepository::getUsers(QString search)
{
    const Json reply = co_await m_api.getUsers(std::move(search));
    // Here the reply itself is the array; "users" is the path given to readList.
    const auto users = readList<User>(reply, "users", [](const JsonObject& o) { return User::fromJson(o); });
    co_return QList<User>(users.begin(), users.end());
}

Task<User> UserRepository::createUser(QString email, std::optional<QString> name, QString password, QString role,
                                      std::optional<qint64> tenantId)
{
    co_return User::fromJson(co_await m_api.createUser(std::move(email), std::move(name), std::move(password),
                                                       std::move(role), tenantId));
}

Task<User> UserRepository::updateUser(qint64 id, Json changes)
{
    co_return User::fromJson(co_await m_api.updateUser(id, std::move(changes)));
}

Task<> UserRepository::deleteUser(qint64 id)
{
    co_await m_api.deleteUser(id);
}

}  // namespace corvane
