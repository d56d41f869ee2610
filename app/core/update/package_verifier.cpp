/*
 * Checks a downloaded package and an update manifest with libsodium before they are used. Both
 * checks follow one order: start the library, test the sizes of key and signature, then verify.
 * Success is a plain return; each failure throws UpdateError with its own text.
 */
#include "package_verifier.h"

#include "update_error.h"

#include <QFile>

#include <sodium.h>

namespace corvane::update {

void verifyPackage(const QString& archivePath, const QByteArray& sha256, const QByteArray& signature,
                   const QByteArray& publicKey)
{
    // sodium_init() returns 1 when it already ran, so only a negative value is a failure.
    if (sodium_init() < 0)
        throw UpdateError(QStringLiteral("Verifica del pacchetto non disponibile"));
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        throw UpdateError(QStringLiteral("Chiave di verifica degli aggiornamenti non valida"));
    // libsodium takes bare pointers and reads fixed lengths from them, so a shorter array must be
    // stopped here or it would be read past its end.
    if (sha256.size() != crypto_hash_sha256_BYTES || signature.size() != crypto_sign_BYTES)
        throw UpdateError(QStringLiteral("Pacchetto non firmato"));

    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(QStringLiteral("Pacchetto illeggibile: ") + file.errorString());
    const qint64 size = file.size();
    // An empty file cannot be mapped, so it skips the mapping and is not reported as unreadable.
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        throw UpdateError(QStringLiteral("Pacchetto illeggibile: ") + file.errorString());
    static const uchar kEmpty = 0;
    // Gives an empty package a valid address with length 0; it then goes through the same two
    // checks.
    const uchar* data = bytes ? bytes : &kEmpty;

    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, data, quint64(size));
    if (sodium_memcmp(digest, sha256.constData(), sizeof digest) != 0)
        throw UpdateError(QStringLiteral("Pacchetto non valido (SHA-256 diverso da quello annunciato)"));
    // The signature covers the bytes of the whole file, not the digest, so both checks must pass
    // on their own.
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), data, quint64(size),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()))
        != 0)
        throw UpdateError(QStringLiteral("Pacchetto non valido (firma non valida)"));
}

void verifyManifest(const UpdateInfo& info, const QByteArray& publicKey)
{
    if (sodium_init() < 0)
        throw UpdateError(QStringLiteral("Verifica del manifest non disponibile"));
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        throw UpdateError(QStringLiteral("Chiave di verifica degli aggiornamenti non valida"));
    if (info.manifestSignature.size() != crypto_sign_BYTES)
        throw UpdateError(QStringLiteral("Manifest non firmato"));
    // The signed text is built again from the fields of `info`, so it must match byte for byte
    // what was signed; a change to manifestSignedText makes existing signatures fail.
    const QByteArray text = manifestSignedText(info);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(info.manifestSignature.constData()),
                                    reinterpret_cast<const unsigned char*>(text.constData()), quint64(text.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()))
        != 0)
        throw UpdateError(QStringLiteral("Manifest non valido (firma non valida)"));
}

}  // namespace corvane::update
