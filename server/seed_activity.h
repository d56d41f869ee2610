// A demo week of desktop activity for the demo administrator, so the
// activity screen has figures, groupings and work-log suggestions to show.
#pragma once

#include <cstdint>

namespace corvane {

class Connection;

// Needs the demo tenants, projects and tickets in place. NOW in milliseconds.
void seedActivity(Connection& conn, std::int64_t adminId, std::int64_t now);

}  // namespace corvane
