#pragma once

// Bundles, archives and signing keys for the updater's tests: real folders, real zip files and
// real Ed25519 signatures, made in a temporary folder.

#include "release_signing.h"
#include "update/update_error.h"
#include "update/update_info.h"
#include "zip_writer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <string>

namespace corvane::testing {

// The message of the update error a step fails with, or "(no failure)".
inline QString failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const update::UpdateError& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

inline QByteArray bytesOf(const auto& array)
{
    return QByteArray(reinterpret_cast<const char*>(array.data()), qsizetype(array.size()));
}

// A signing key pair made for one test.
struct TestKey {
    release::KeyPair pair = release::generateKeyPair();
    QByteArray publicKey() const { return bytesOf(pair.publicKey); }
};

inline bool writeFile(const QString& path, const QByteArray& content,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()
        && file.setPermissions(permissions);
}

inline QByteArray descriptionJson(const QString& version, const QString& name = QStringLiteral("Corvane"))
{
    return QStringLiteral("{\"name\": \"%1\", \"version\": \"%2\"}\n").arg(name, version).toUtf8();
}

inline constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// An installed bundle folder `parent`/Corvane at `version` whose program is a small script;
// yields the program's path.
inline QString makeInstalledBundle(const QString& parent, const QString& version)
{
    const QString bundle = parent + QStringLiteral("/Corvane");
    writeFile(bundle + QStringLiteral("/corvane-bundle.json"), descriptionJson(version));
    writeFile(bundle + QStringLiteral("/bin/corvane"), "#!/bin/sh\nexit 0\n", kExecutable);
    return bundle + QStringLiteral("/bin/corvane");
}

// Incompressible bytes, so an archive passes the minimum download size.
inline std::string noise(qsizetype size)
{
    std::string out(std::size_t(size), '\0');
    QRandomGenerator::global()->generate(reinterpret_cast<quint32*>(out.data()),
                                         reinterpret_cast<quint32*>(out.data() + (size / 4) * 4));
    return out;
}

// A complete, well-formed bundle in a zip: Corvane/ with bin/corvane, lib/, the description and
// some incompressible padding.
inline void addGoodBundle(release::ZipWriter& zip, const QString& version, const std::string& top = "Corvane")
{
    zip.addDirectory(top + "/");
    zip.addDirectory(top + "/bin/");
    zip.addFile(top + "/bin/corvane", "#!/bin/sh\nexit 0\n", 0755);
    zip.addDirectory(top + "/lib/");
    zip.addFile(top + "/lib/libcorvane-app.so", noise(150000), 0644);
    zip.addFile(top + "/corvane-bundle.json", descriptionJson(version).toStdString());
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The manifest entry for `archive`, signed with `key`.
inline UpdateInfo signedInfo(const QString& archive, const release::SecretKey& key, const QString& version,
                             const QString& url)
{
    const release::ArchiveSeal seal = release::sealArchive(archive.toStdString(), key);
    UpdateInfo info;
    info.version = version;
    info.url = url;
    info.sizeBytes = seal.sizeBytes;
    info.sha256 = QByteArray::fromHex(QByteArray::fromStdString(seal.sha256));
    info.signature = QByteArray::fromBase64(QByteArray::fromStdString(seal.signature));
    return info;
}

// The manifest for the same as a JSON object, its fields signed with `key`.
inline QJsonObject manifestObject(const QString& version, const QString& url, const release::ArchiveSeal& seal,
                                  const release::SecretKey& key, bool mandatory = false, const QString& notes = {})
{
    const release::ManifestFields fields{version.toStdString(), url.toStdString(), seal.sha256, seal.sizeBytes,
                                         mandatory, notes.toStdString()};
    return QJsonObject{{"version", version},
                       {"url", url},
                       {"notes", notes},
                       {"mandatory", mandatory},
                       {"sizeBytes", qint64(seal.sizeBytes)},
                       {"sha256", QString::fromStdString(seal.sha256)},
                       {"signature", QString::fromStdString(seal.signature)},
                       {"manifestSignature", QString::fromStdString(release::signManifest(fields, key))}};
}

// The manifest text for the same.
inline QByteArray manifestJson(const QString& version, const QString& url, const release::ArchiveSeal& seal,
                               const release::SecretKey& key, bool mandatory = false, const QString& notes = {})
{
    return QJsonDocument(manifestObject(version, url, seal, key, mandatory, notes)).toJson(QJsonDocument::Compact);
}

// Sets the kind bits of an entry's Unix mode in a finished zip's central directory, for entry
// kinds the zip writer refuses to make (fifos, devices).
inline bool setZipEntryKind(const QString& zipPath, const QByteArray& name, quint32 kindBits)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray signature("PK\x01\x02", 4);
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
        const auto u16 = [&](qsizetype o) { return quint16(uchar(bytes[at + o]) | uchar(bytes[at + o + 1]) << 8); };
        if (bytes.mid(at + 46, u16(28)) != name)
            continue;
        const quint32 mode = (kindBits | 0644u) << 16;
        for (int i = 0; i < 4; ++i)
            bytes[at + 38 + i] = char((mode >> (8 * i)) & 0xff);
        file.seek(0);
        return file.write(bytes) == bytes.size();
    }
    return false;
}

}  // namespace corvane::testing
