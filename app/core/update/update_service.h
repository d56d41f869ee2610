#pragma once

#include "archive_extractor.h"
#include "async/task.h"
#include "update_info.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace corvane {

namespace update {
struct BoundedGetResult;
}

// Where the updater looks and how far it goes. The application's own come from the build and the
// running process; tests set their own.
struct UpdateSettings {
    QString manifestUrl;
    QByteArray publicKey;  // Ed25519, 32 bytes
    QString executablePath;  // the running executable
    QString builtInVersion;  // the version when not running from a bundle
    QString tempRoot;  // the system's temporary folder
    std::chrono::milliseconds manifestTimeout{8000};
    std::chrono::milliseconds downloadTimeout{300000};
    qint64 maxManifestBytes = qint64(1) << 20;
    qint64 maxArchiveBytes = qint64(1) << 30;
    qint64 minArchiveBytes = 100000;
    update::ExtractLimits extractLimits;
    QString scriptShell = QStringLiteral("/bin/bash");  // runs the install script
    qint64 quitDelayMs = 250;
    std::function<void()> quit;  // ends the application

    static UpdateSettings forThisApplication();
};

// Finds newer versions in the update manifest and installs them: downloads the signed archive,
// checks it, unpacks the new bundle and hands it to an install script that swaps the bundles once
// this process has ended and starts the new version (or, if that does not come up, the old one).
class UpdateService {
public:
    static UpdateService& instance();
    explicit UpdateService(UpdateSettings settings);
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    const UpdateSettings& settings() const { return m_settings; }

    // The newer version the manifest offers, or nothing: every failure on the way (network,
    // time-out, a malformed or unsigned manifest, a manifest whose own signature does not verify,
    // an unsafe address) counts as no update; an unreadable or unsigned manifest is logged.
    Task<std::optional<UpdateInfo>> checkForUpdate();

    // Downloads, checks and unpacks `info`'s archive, starts the install script and ends the
    // application, holding the update lock beside the installed bundle from the download on (see
    // InstallLock). Fails with an UpdateError (or another error: time-outs, disk errors) and then
    // leaves the installed application untouched.
    Task<> downloadAndInstall(UpdateInfo info);

private:
    // Streams the archive into the work folder; yields its path.
    Task<QString> download(const UpdateInfo& info, QString folder);
    std::optional<QString> downloadFailure(const update::BoundedGetResult& got, const QString& writeError,
                                           qint64 sizeBytes, qint64 limit) const;

    UpdateSettings m_settings;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace corvane
