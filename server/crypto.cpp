/*
 * Wraps libsodium for random codes and tokens, digests, password hashes and the server's key file.
 * The key from loadOrCreateKey has the length that keyedDigest's hash recommends, and both digest
 * functions give results of one size, which digestsEqual compares. Setup, key file and hashing
 * failures throw, while a wrong password is an ordinary false.
 */
#include "crypto.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvane {

void initCrypto()
{
    // A repeated call returns 1, not an error, so a negative result alone counts as failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium failed to initialise");
}

std::string randomCode()
{
    char buf[8];
    // Zero padding keeps the length at six: a draw of 42 gives "000042".
    std::snprintf(buf, sizeof buf, "%06u", randombytes_uniform(1000000));
    return buf;
}

std::string randomHex(std::size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating zero, hence the extra character that is dropped
    // afterwards: 4 bytes need 9, and 8 remain.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

std::string randomToken()
{
    return randomHex(32);
}

Digest tokenDigest(const std::string& token)
{
    Digest out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return out;
}

Digest keyedDigest(const std::vector<unsigned char>& key, const std::string& text)
{
    Digest out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       key.data(), key.size());
    return out;
}

bool digestsEqual(const Digest& a, const Digest& b)
{
    // The sizes are compared first because sodium_memcmp reads the same length from both; its time
    // does not depend on where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<unsigned char> loadOrCreateKey(const std::string& file)
{
    std::vector<unsigned char> key(crypto_generichash_KEYBYTES);
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<unsigned char> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A key of the wrong size stops the start rather than being replaced, since digests
            // made with the old key would no longer match.
            if (stored.size() != key.size())
                throw std::runtime_error("server key " + file + " has the wrong size");
            return stored;
        }
    }
    randombytes_buf(key.data(), key.size());
    // O_EXCL refuses an existing file, so a key that is present but unreadable, or was just
    // created by another process, is never overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create server key " + file);
    const bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write server key " + file);
    return key;
}

std::string hashPassword(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool verifyPassword(const std::string& hash, const std::string& password)
{
    // The salt and cost settings are read from the hash string itself, so hashes made with other
    // limits still verify.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace corvane
