// Secrets: random codes and tokens, their stored digests, password hashes.
#pragma once

#include <string>
#include <vector>

namespace corvane {

using Digest = std::vector<unsigned char>;

// Must run once before any other call here.
void initCrypto();

// Six decimal digits, uniformly drawn from the OS random source.
std::string randomCode();
// 256 random bits as 64 lower-case hexadecimal characters.
std::string randomToken();
// Short random hexadecimal text for file names.
std::string randomHex(std::size_t bytes);

// Unkeyed digest, enough for high-entropy secrets such as tokens.
Digest tokenDigest(const std::string& token);
// Keyed digest for low-entropy secrets (six-digit codes): without the server's
// key, a copy of the database does not let anyone try all million codes.
Digest keyedDigest(const std::vector<unsigned char>& key, const std::string& text);
bool digestsEqual(const Digest& a, const Digest& b);

// Loads the server's secret key from FILE, creating it (mode 0600) on first run.
std::vector<unsigned char> loadOrCreateKey(const std::string& file);

// Slow salted password hash in the libsodium string format.
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& hash, const std::string& password);

}  // namespace corvane
