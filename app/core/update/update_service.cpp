/*
 * Runs the update from manifest to hand-over. checkForUpdate fetches the manifest, verifies it and
 * compares versions, turning failures into "no update"; downloadAndInstall instead throws.
 * Installation is a fixed chain: version and address checks, lock, work folder, download, archive
 * verification, unpacking, script start, quit. Each step relies on the ones before it, above all
 * unpacking on the verified archive. Disk and signature work on the archive goes to background
 * threads through lambdas that copy what they need, while the network manager and settings belong
 * to the service.
 */
#include "update_service.h"

#include "async/await.h"
#include "async/background.h"
#include "bounded_get.h"
#include "bundle_layout.h"
#include "config.h"
#include "install_lock.h"
#include "install_script.h"
#include "net/api_client.h"
#include "net/api_exception.h"
#include "package_verifier.h"
#include "update_public_key.h"
#include "version_rules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace corvane {

using update::UpdateError;

namespace {

struct Installed {
    QString path;
    QString version;
};

// Without a readable bundle description the version stays empty, which compareVersions reads as
// 0.0.0, so an offered 1.0.0 still counts as newer.
Installed findInstalled(const QString& executablePath)
{
    const QString path = update::installedAppPath(executablePath);
    const auto description = update::readBundleDescription(path);
    return {path, description ? description->version : QString()};
}

QString makeWorkFolder(const QString& tempRoot)
{
    QTemporaryDir dir(tempRoot + QStringLiteral("/corvane_updateXXXXXX"));
    if (!dir.isValid())
        throw UpdateError(QStringLiteral("Impossibile creare la cartella temporanea: ") + dir.errorString());
    // Otherwise the folder would be deleted when `dir` goes out of scope, yet the download fills
    // it later and the install script runs from it after this process has ended.
    dir.setAutoRemove(false);
    return dir.path();
}

void verifyOrDiscard(const QString& archive, const UpdateInfo& info, const QByteArray& publicKey)
{
    try {
        update::verifyPackage(archive, info.sha256, info.signature, publicKey);
    } catch (...) {
        // A refused archive must not stay on disk. The bare throw passes on the original exception
        // with its type, which installFailureText depends on.
        QFile::remove(archive);
        throw;
    }
}

// Unpacks the archive into the work folder's "extracted", checks the new bundle and writes the
// install script beside it; yields the new bundle's path.
QString unpack(const QString& folder, const QString& archive, const UpdateInfo& info,
               const update::ExtractLimits& limits)
{
    const QString extracted = folder + QStringLiteral("/extracted");
    // mkdir also fails when the folder exists, so the bundle found below can only come from this
    // archive.
    if (!QDir().mkdir(extracted))
        throw UpdateError(QStringLiteral("Impossibile creare la cartella ") + extracted);
    update::extractArchive(archive, extracted, limits);
    const QString app = update::findApp(extracted);
    update::validateBundle(app);
    update::checkBundleLinks(app);
    const auto description = update::readBundleDescription(app);
    if (!description || description->name != QLatin1String(update::kBundleName))
        throw UpdateError(QStringLiteral("Bundle non valido: ") + app);
    // The signature covers the archive, not the manifest: an older signed archive announced as a
    // newer version must not get in.
    if (description->version != info.version)
        throw UpdateError(QStringLiteral("Versione del pacchetto diversa da quella annunciata (%1 invece di %2)")
                              .arg(description->version, info.version));
    // Written last, so a bundle refused by a check above leaves no install script behind.
    update::writeInstallScript(folder + QStringLiteral("/install.sh"));
    return app;
}

}  // namespace

// Names the first thing that went wrong, or nothing for a good download. The order matters:
// time-out, size and disk failures come first, because the status and byte count of a transfer cut
// short would only give a vaguer reason.
std::optional<QString> UpdateService::downloadFailure(const update::BoundedGetResult& got, const QString& writeError,
                                                      qint64 sizeBytes, qint64 limit) const
{
    if (got.timedOut)
        return QStringLiteral("Download scaduto (oltre %1 secondi)").arg(m_settings.downloadTimeout.count() / 1000);
    if (got.tooLarge)
        return QStringLiteral("Pacchetto troppo grande (oltre %1 byte)").arg(limit);
    if (got.sinkFailed || !writeError.isEmpty())
        return QStringLiteral("Impossibile scrivere il pacchetto: ") + writeError;
    if (!got.status)
        return QStringLiteral("Download fallito: ") + got.transportError;
    if (*got.status != 200)
        return QStringLiteral("Download fallito (%1)").arg(*got.status);
    // With 5000000 bytes announced and 4000000 received this reports 4000000/5000000. A size of 0
    // means not announced and skips the comparison.
    if (sizeBytes > 0 && got.received != sizeBytes)
        return QStringLiteral("Download incompleto (%1/%2 byte)").arg(got.received).arg(sizeBytes);
    if (!got.transportError.isEmpty())
        return QStringLiteral("Download fallito: ") + got.transportError;
    if (got.received < m_settings.minArchiveBytes)
        return QStringLiteral("Pacchetto non valido (troppo piccolo)");
    return std::nullopt;
}

UpdateSettings UpdateSettings::forThisApplication()
{
    // Needs a live QCoreApplication, which supplies the executable's path.
    UpdateSettings s;
    s.manifestUrl = config::updateManifestUrl();
    s.publicKey = QByteArray::fromHex(CORVANE_UPDATE_PUBLIC_KEY_HEX);
    s.executablePath = QCoreApplication::applicationFilePath();
    s.builtInVersion = config::appVersion();
    s.tempRoot = QDir::tempPath();
    s.quit = [] { QCoreApplication::exit(0); };
    return s;
}

UpdateService& UpdateService::instance()
{
    // Never destroyed: a check may still be finishing while the process exits.
    static auto* service = new UpdateService(UpdateSettings::forThisApplication());
    return *service;
}

UpdateService::UpdateService(UpdateSettings settings)
    : m_settings(std::move(settings))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the complete type to delete it.
UpdateService::~UpdateService() = default;

Task<std::optional<UpdateInfo>> UpdateService::checkForUpdate()
{
    try {
        QUrl url(m_settings.manifestUrl);
        QUrlQuery query(url);
        // The current time makes each request's address different, so a cache keyed by address
        // does not answer with an old manifest. Items already in the configured query are kept.
        query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentMSecsSinceEpoch()));
        url.setQuery(query);
        QByteArray body;
        // Capturing `body` by reference works because it lives in this coroutine's frame, which
        // outlasts the awaited request.
        std::function<bool(const QByteArray&)> collect = [&body](const QByteArray& chunk) {
            body += chunk;
            return true;
        };
        const update::BoundedGetResult got = co_await update::boundedGet(
            *m_network, url, m_settings.manifestTimeout, m_settings.maxManifestBytes, std::move(collect));
        // A missing status also compares unequal to 200, so a request that got no reply ends here
        // too.
        if (got.status != 200 || got.timedOut || got.tooLarge || !got.transportError.isEmpty())
            co_return std::nullopt;
        std::optional<UpdateInfo> info = readManifest(body);
        if (!info) {
            qWarning().noquote() << "update check: the manifest is not readable, no update offered";
            co_return std::nullopt;
        }
        // Unsigned, its notes, "mandatory" and address could be anyone's.
        try {
            update::verifyManifest(*info, m_settings.publicKey);
        } catch (const UpdateError& e) {
            qWarning().noquote() << "update check: no update offered:" << e.message();
            co_return std::nullopt;
        }
        // An archive the installation would refuse to fetch is no offer.
        if (!ApiClient::isSafeBaseUrl(info->url))
            co_return std::nullopt;
        auto readOwnVersion = [exe = m_settings.executablePath, fallback = m_settings.builtInVersion] {
            return update::runningVersion(exe, fallback);
        };
        const QString own = co_await inBackground(std::move(readOwnVersion));
        // An equal version is no offer: 1.4.0 against a running 1.4.0 gives 0.
        if (update::compareVersions(info->version, own) <= 0)
            co_return std::nullopt;
        co_return info;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// `info` is a reference held across a suspension, so the caller must keep it alive until the task
// ends; downloadAndInstall awaits it with its own copy.
Task<QString> UpdateService::download(const UpdateInfo& info, QString folder)
{
    const QString path = folder + QStringLiteral("/update.zip");
    auto file = std::make_shared<QFile>(path);
    // NewOnly refuses an existing file, so the download never writes over or through something
    // already at that path.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw UpdateError(QStringLiteral("Impossibile scrivere il pacchetto: ") + file->errorString());
    // An announced size can only lower the cap: 5000000 limits the transfer to 5000000 bytes,
    // while 0 leaves maxArchiveBytes, 1 GiB by default.
    const qint64 limit = info.sizeBytes > 0 ? std::min(info.sizeBytes, m_settings.maxArchiveBytes) : m_settings.maxArchiveBytes;

    std::optional<QString> failure;
    try {
        std::function<bool(const QByteArray&)> save = [file](const QByteArray& chunk) {
            return file->write(chunk) == chunk.size();
        };
        const update::BoundedGetResult got = co_await update::boundedGet(*m_network, QUrl(info.url),
                                                                          m_settings.downloadTimeout, limit, std::move(save));
        // QFile buffers writes, so a full disk may show only at the flush; it has to come before
        // the result is judged.
        const bool flushed = file->flush();
        failure = downloadFailure(got, flushed ? QString() : file->errorString(), info.sizeBytes, limit);
    } catch (const NetworkError& e) {
        // Stored rather than thrown, so that a refused request also passes through the close and
        // remove below.
        failure = QStringLiteral("Download rifiutato: ") + QString::fromUtf8(e.what());
    }
    file->close();
    if (failure) {
        file->remove();  // nothing half-downloaded stays behind
        throw UpdateError(*failure);
    }
    co_return path;
}

Task<> UpdateService::downloadAndInstall(UpdateInfo info)
{
    auto locate = [exe = m_settings.executablePath] { return findInstalled(exe); };
    const Installed installed = co_await inBackground(std::move(locate));
    // Compared with the bundle on disk, not the running version, so an offer already installed in
    // the meantime is refused before anything is downloaded.
    if (update::compareVersions(info.version, installed.version) <= 0)
        throw UpdateError(QStringLiteral("La versione %1 non è più recente di quella installata (%2)")
                              .arg(info.version, installed.version));
    // `info` may come from any caller, not just readManifest, so the lengths are checked again
    // before the download.
    if (info.sha256.size() != 32 || info.signature.size() != 64)
        throw UpdateError(QStringLiteral("Pacchetto non firmato"));
    if (!ApiClient::isSafeBaseUrl(info.url))
        throw UpdateError(QStringLiteral("Download rifiutato: l'indirizzo del pacchetto deve usare HTTPS (%1)").arg(info.url));

    // Held from here to the swap: the install script takes it over once this process has ended.
    auto lock = std::make_unique<update::InstallLock>(installed.path);

    auto makeFolder = [root = m_settings.tempRoot] { return makeWorkFolder(root); };
    const QString folder = co_await inBackground(std::move(makeFolder));
    const QString archive = co_await download(info, folder);
    auto verify = [archive, info, key = m_settings.publicKey] { verifyOrDiscard(archive, info, key); };
    co_await inBackground(std::move(verify));
    auto unpackAndCheck = [folder, archive, info, limits = m_settings.extractLimits] {
        return unpack(folder, archive, info, limits);
    };
    const QString newApp = co_await inBackground(std::move(unpackAndCheck));

    QProcess script;
    script.setProgram(m_settings.scriptShell);
    // The arguments are positional: process id to wait for, installed bundle, new bundle. Passed
    // as a list, they need no quoting for paths with spaces.
    script.setArguments({folder + QStringLiteral("/install.sh"), QString::number(QCoreApplication::applicationPid()),
                         installed.path, newApp});
    script.setWorkingDirectory(folder);
    // The script outlives this process, so it must not depend on its input or output.
    script.setStandardInputFile(QProcess::nullDevice());
    script.setStandardOutputFile(QProcess::nullDevice());
    script.setStandardErrorFile(QProcess::nullDevice());
    if (!script.startDetached())
        throw UpdateError(QStringLiteral("Impossibile avviare l'installazione: ") + script.errorString());

    // Only once the script has started; on any earlier failure the exception destroys the lock
    // object while the application runs on.
    lock->holdUntilExit();
    co_await delay(m_settings.quitDelayMs);
    // With no quit function set, the task simply finishes and the process stays up.
    if (m_settings.quit)
        m_settings.quit();
}

}  // namespace corvane
