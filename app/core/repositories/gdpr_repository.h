#pragma once

#include "net/api_client.h"

namespace corvane {

// Data-subject requests, over the API client: the export of everything the server holds about a
// person, and their erasure.
class GdprRepository {
public:
    explicit GdprRepository(ApiClient& api) : m_api(api) {}

    Task<Json> exportUserData(qint64 userId) { return m_api.gdprExport(userId); }
    Task<> eraseUser(qint64 userId) { return m_api.gdprErase(userId); }

private:
    ApiClient& m_api;
};

}  // namespace corvane
