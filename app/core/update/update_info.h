#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// What the update manifest ("latest.json") offers: a newer version and the signed zip archive
// that holds its bundle.
struct UpdateInfo {
    QString version;
    QString url;  // the zip archive
    QString notes;
    bool mandatory = false;
    qint64 sizeBytes = 0;  // 0: not announced
    QByteArray sha256;  // 32 bytes, from "sha256" (hex)
    QByteArray signature;  // 64 bytes, Ed25519 over the archive, from "signature" (base64)
    // 64 bytes, Ed25519 over the fields above, from "manifestSignature" (base64); empty when
    // missing or malformed, which verifyManifest refuses.
    QByteArray manifestSignature;

    bool operator==(const UpdateInfo&) const = default;
};

// Reads a manifest body. Nothing (never an error) when the body is not a JSON object, when
// "version" or "url" is missing or empty, when a key has the wrong type ("sizeBytes" not a
// number, "version" not text), or when "sha256" or "signature" is missing or malformed: an
// unsigned update is no update. "mandatory" counts only as the JSON literal true; "sizeBytes" is
// cut to an integer and is 0 when missing or null. The manifest's own signature is read, not
// checked: see update::verifyManifest.
std::optional<UpdateInfo> readManifest(const QByteArray& body);

// The bytes "manifestSignature" covers: a fixed first line, then version, url, sha256 (hex, lower
// case), sizeBytes, mandatory ("true"/"false") and notes, each as `name=<byte count>:<value>` and
// a line break, values in UTF-8. The release tool signs the same text.
QByteArray manifestSignedText(const UpdateInfo& info);

}  // namespace corvane
