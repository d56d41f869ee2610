#pragma once

#include "net/api_client.h"
#include "models/user.h"

#include <QList>

namespace corvane {

// The user directory and its administration, over the API client.
class UserRepository {
public:
    explicit UserRepository(ApiClient& api) : m_api(api) {}

    // Every user when the search text is empty.
    Task<QList<User>> getUsers(QString search);
    Task<User> createUser(QString email, std::optional<QString> name, QString password, QString role,
                          std::optional<qint64> tenantId);
    Task<User> updateUser(qint64 id, Json changes);
    Task<> deleteUser(qint64 id);

private:
    ApiClient& m_api;
};

}  // namespace corvane
