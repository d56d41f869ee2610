/*
 * Makes, stores and reloads Ed25519 keys, and signs two things with them: the raw bytes of an
 * archive and a fixed text built from a manifest's fields. A key leaves through writeSecretKey as
 * one line of hex and returns through readSecretKey, which skips comment lines and accepts only a
 * full-length key. Failures to start libsodium, or to read or write a file, surface as
 * std::runtime_error.
 */
#include "release_signing.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace corvane::release {

namespace {

// sodium_init returns 1 when the library is already running, so only a negative result is a
// failure and callers may repeat this.
void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// The leading "#" makes keyText drop this line, so a marked key still loads. isDevelopmentKey
// compares the exact text, so after a change of wording, files marked earlier would no longer
// match.
constexpr char kDevelopmentMark[] = "# development key: for tests only, never for a release";

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The key's text without its comment lines.
std::string keyText(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On a last line without a break, find gives npos and min turns it into the text's size;
        // start then passes the size and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.empty() || line[0] != '#')
            out += line;
        start = end + 1;
    }
    return out;
}

}  // namespace

KeyPair generateKeyPair()
{
    initSodium();
    KeyPair pair;
    crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data());
    return pair;
}

SecretKey readSecretKey(const std::string& path)
{
    initSodium();
    const std::string hex = keyText(readText(path));
    SecretKey key;
    std::size_t length = 0;
    // With no ignore list, sodium_hex2bin fails on any character that is not a hex digit, such as
    // a space inside the key.
    if (hex.size() != key.size() * 2
        || sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0
        || length != key.size())
        throw std::runtime_error(path + " is not an update signing key (128 hex digits)");
    return key;
}

void writeSecretKey(const std::string& path, const SecretKey& key, bool development)
{
    // The umask gives a newly created file no group or other access from the start; chmod below
    // covers a file that already existed, since truncating keeps its old mode.
    const mode_t previous = ::umask(077);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ::umask(previous);
    if (development)
        out << kDevelopmentMark << '\n';
    out << toHex(key) << '\n';
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    out.close();
    if (!out || ::chmod(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot write " + path);
}

bool isDevelopmentKey(const std::string& path)
{
    return readText(path).rfind(kDevelopmentMark, 0) == 0;
}

PublicKey publicKeyOf(const SecretKey& key)
{
    initSodium();
    PublicKey pk;
    // A libsodium secret key carries its public key in the last 32 bytes, and this call copies
    // them out.
    crypto_sign_ed25519_sk_to_pk(pk.data(), key.data());
    return pk;
}

std::string toHex(const unsigned char* bytes, std::size_t size)
{
    // sodium_bin2hex also writes a closing NUL, so 32 bytes need 65 characters here and pop_back
    // leaves 64.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

std::string toBase64(const unsigned char* bytes, std::size_t size)
{
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    // The encoded length counts padding and a NUL: a 64-byte signature gives 89, and 88 remain
    // after the resize.
    std::string out(sodium_base64_ENCODED_LEN(size, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, variant);
    out.resize(out.size() - 1);
    return out;
}

ArchiveSeal sealArchive(const std::string& archivePath, const SecretKey& key)
{
    initSodium();
    std::ifstream in(archivePath, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + archivePath);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    std::array<unsigned char, crypto_sign_BYTES> signature;
    // The signature covers the archive's own bytes, not the digest, so checking it takes the whole
    // archive.
    crypto_sign_detached(signature.data(), nullptr, bytes.data(), bytes.size(), key.data());
    return {static_cast<std::int64_t>(bytes.size()), toHex(digest), toBase64(signature.data(), signature.size())};
}

std::string manifestSignedText(const ManifestFields& fields)
{
    std::string text = "corvane-manifest-v1\n";
    const auto add = [&text](const char* name, const std::string& value) {
        text += name;
        // The count is in bytes, not characters: version "1.2" becomes "version=3:1.2". A line
        // break inside the notes is counted like any other byte.
        text += '=' + std::to_string(value.size()) + ':' + value + '\n';
    };
    add("version", fields.version);
    add("url", fields.url);
    add("sha256", fields.sha256);
    add("sizeBytes", std::to_string(fields.sizeBytes));
    add("mandatory", fields.mandatory ? "true" : "false");
    add("notes", fields.notes);
    return text;
}

std::string signManifest(const ManifestFields& fields, const SecretKey& key)
{
    initSodium();
    const std::string text = manifestSignedText(fields);
    std::array<unsigned char, crypto_sign_BYTES> signature;
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         key.data());
    return toBase64(signature.data(), signature.size());
}

}  // namespace corvane::release
