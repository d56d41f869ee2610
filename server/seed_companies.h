// Demo customers and suppliers with their contact persons.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

class Connection;

// TENANTS are the demo tenants' ids in seeding order; NOW dates the records.
void seedCompanies(Connection& conn, const std::vector<std::int64_t>& tenants, std::int64_t now);

}  // namespace corvane
