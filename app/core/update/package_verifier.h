#pragma once

#include "update_info.h"

#include <QByteArray>
#include <QString>

namespace corvane::update {

// Checks a downloaded archive before anything in it is unpacked: its SHA-256 must be the one the
// manifest announced, and the manifest's Ed25519 signature over the archive's bytes must verify
// with `publicKey` (32 bytes, the release key compiled into the application). Fails with an
// UpdateError naming what did not match. Blocking: run it off the UI thread.
void verifyPackage(const QString& archivePath, const QByteArray& sha256, const QByteArray& signature,
                   const QByteArray& publicKey);

// Checks the manifest's own signature ("manifestSignature") over its fields with `publicKey`, so
// that whoever serves latest.json cannot set the notes, "mandatory" or the archive's address.
// Fails with "Manifest non firmato" or "Manifest non valido (firma non valida)".
void verifyManifest(const UpdateInfo& info, const QByteArray& publicKey);

}  // namespace corvane::update
