#pragma once

#include <QString>

namespace corvane {

// A token that can travel in "Authorization: Bearer ...": the b64token form of RFC 6750 (letters,
// digits, "-", ".", "_", "~", "+", "/", then optional "=" padding), at most 8 KiB. Anything else,
// a line break or a blank above all, would change the request's header lines.
bool isValidBearerToken(const QString& token);

}  // namespace corvane
