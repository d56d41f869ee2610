// Demo media library (real small files in DATA/files), e-mail templates and
// a few lines of the send log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class Connection;

void seedMedia(Connection& conn, const std::string& dataDir, const std::vector<std::int64_t>& admins,
               std::int64_t now);

}  // namespace corvane
