// Demo quotes with their items, work reports, security audits and feature
// requests, a realistic handful for each tenant.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

class Connection;

// TENANTS are the demo tenants' ids in seeding order (their customers and
// projects already seeded), ADMINS the staff, PEOPLE[i] the customer accounts
// of tenant i.
void seedRecords(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
                 const std::vector<std::vector<std::int64_t>>& people, std::int64_t now);

}  // namespace corvane
