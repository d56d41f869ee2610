// Demo data for development: tenants, staff, customers, a busy ticket desk and
// the business records around it.
#pragma once

#include <string>

namespace corvane {

class Connection;

// Fills an empty database; a database that already has users is left alone.
// Attachment and media files are written to DATA_DIR/files. Returns whether it seeded.
bool seedDemo(Connection& conn, const std::string& dataDir);

}  // namespace corvane
