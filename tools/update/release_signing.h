#pragma once

// Release keys and signatures for the self-updater (Ed25519 through libsodium). Key files hold
// hex text: the secret key file the 64-byte libsodium secret key, the public one 32 bytes.

#include <array>
#include <cstdint>
#include <string>

namespace corvane::release {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

struct KeyPair {
    PublicKey publicKey;
    SecretKey secretKey;
};

KeyPair generateKeyPair();
// Reads a secret key file (lines starting with "#" are comments); throws std::runtime_error naming
// the file when it is not one.
SecretKey readSecretKey(const std::string& path);
// Writes the secret key readable by its owner only; throws when it cannot. A development key is
// marked as such in its file, so that no release can be signed with it.
void writeSecretKey(const std::string& path, const SecretKey& key, bool development = false);
// Whether the key file carries the development mark.
bool isDevelopmentKey(const std::string& path);
PublicKey publicKeyOf(const SecretKey& key);

std::string toHex(const unsigned char* bytes, std::size_t size);
template <std::size_t N>
std::string toHex(const std::array<unsigned char, N>& bytes)
{
    return toHex(bytes.data(), N);
}
std::string toBase64(const unsigned char* bytes, std::size_t size);

// What a manifest says about an archive: its size, SHA-256 (hex) and signature (base64).
struct ArchiveSeal {
    std::int64_t sizeBytes = 0;
    std::string sha256;
    std::string signature;
};
ArchiveSeal sealArchive(const std::string& archivePath, const SecretKey& key);

// The manifest's own fields, which its "manifestSignature" covers: whoever serves latest.json
// must not be able to change the notes, "mandatory" or the archive's address.
struct ManifestFields {
    std::string version;
    std::string url;
    std::string sha256;  // hex, lower case
    std::int64_t sizeBytes = 0;
    bool mandatory = false;
    std::string notes;
};
// The bytes signed: a fixed first line, then each field as `name=<byte count>:<value>` and a
// line break, in the order above, so no value can run into the next. The client builds the same.
std::string manifestSignedText(const ManifestFields& fields);
// The Ed25519 signature over manifestSignedText, base64.
std::string signManifest(const ManifestFields& fields, const SecretKey& key);

}  // namespace corvane::release
