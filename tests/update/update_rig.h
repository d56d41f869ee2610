#pragma once

// An UpdateService over real parts: an HTTP server on 127.0.0.1 for the manifest and the archive,
// an installed bundle in a temporary folder, and a signing key made for the test.

#include "bundle_fixture.h"
#include "fake_http_server.h"
#include "update/update_service.h"

#include <QTemporaryDir>

#include <memory>

namespace corvane::testing {

struct UpdateRig {
    QTemporaryDir dir;
    FakeHttpServer server;
    TestKey key;
    QString installedExecutable = makeInstalledBundle(dir.filePath("home/opt"), "1.0.0");
    QString installed = dir.filePath("home/opt/Corvane");
    QString tempRoot = dir.filePath("tmp");
    int quits = 0;
    std::unique_ptr<UpdateService> service;

    UpdateRig()
    {
        QDir().mkpath(tempRoot);
        server.setDefault(FakeResponse::json(404, "{\"error\": \"Not found\"}"));
        service = std::make_unique<UpdateService>(settings());
    }

    UpdateSettings settings()
    {
        UpdateSettings s;
        s.manifestUrl = server.baseUrl() + "/app/linux/latest.json";
        s.publicKey = key.publicKey();
        s.executablePath = installedExecutable;
        s.builtInVersion = QStringLiteral("0.1.0");
        s.tempRoot = tempRoot;
        s.maxArchiveBytes = 600000;
        s.extractLimits = {.maxTotalBytes = 1 << 20, .maxEntries = 50};
        s.quitDelayMs = 0;
        s.quit = [this] { ++quits; };
        return s;
    }
    void reconfigure(const std::function<void(UpdateSettings&)>& change)
    {
        UpdateSettings s = settings();
        change(s);
        service = std::make_unique<UpdateService>(s);
    }

    QString archiveUrl() const { return server.baseUrl() + "/app/linux/Corvane-1.0.1.zip"; }

    // Writes a zip with `build` and yields its path.
    QString zip(const QString& name, const std::function<void(release::ZipWriter&)>& build)
    {
        const QString path = dir.filePath(name);
        release::ZipWriter zip(path.toStdString());
        build(zip);
        zip.close();
        return path;
    }
    // The manifest entry for that zip, signed with the rig's key, served by the next request.
    UpdateInfo serve(const QString& zipPath, const QString& version = QStringLiteral("1.0.1"))
    {
        UpdateInfo info = signedInfo(zipPath, key.pair.secretKey, version, archiveUrl());
        FakeResponse archive = FakeResponse::withHeader(200, readAll(zipPath), "Content-Type", "application/zip");
        server.enqueue(archive);
        return info;
    }

    QString installedVersion() const
    {
        const QByteArray json = readAll(installed + "/corvane-bundle.json");
        return QString::fromUtf8(json);
    }
    // Work folders the installation made in the temporary folder.
    QStringList workFolders() const
    {
        return QDir(tempRoot).entryList({"corvane_update*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

}  // namespace corvane::testing
