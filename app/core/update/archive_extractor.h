#pragma once

#include <QString>

namespace corvane::update {

// How much an archive may unpack to: past these it is refused as a zip bomb.
struct ExtractLimits {
    qint64 maxTotalBytes = qint64(1) << 30;  // 1 GiB of file content
    qint64 maxEntries = 20000;
};

// Unpacks the zip archive at `archivePath` into `folder`, which must be new and empty. Only
// folders, regular files and symbolic links that stay inside `folder` are written; an entry with
// an absolute path or a ".." step, a link leading out (or nowhere), a device, fifo, socket or
// hard link, or contents past `limits` stop the extraction. Permissions keep their execute bits
// but never set-user/group-id or write access for others. Blocking: run it off the UI thread.
//
// Fails with UpdateError("Estrazione fallita: " + reason) and then removes `folder`, so nothing
// half-extracted is left to be used.
void extractArchive(const QString& archivePath, const QString& folder, const ExtractLimits& limits = {});

// Every symbolic link under `bundle` must end up inside `bundle` itself: the extraction folder
// also holds whatever else the archive carried beside the bundle, and only the bundle is
// installed. Fails with "Bundle non valido: collegamento che punta fuori dal bundle: " + link.
void checkBundleLinks(const QString& bundle);

// The path checks, on their own: a relative path without "..", and a link target that, read
// from the link's own folder, stays inside the extraction folder.
bool isSafeEntryPath(const QString& path);
bool isSafeLinkTarget(const QString& linkPath, const QString& target);

}  // namespace corvane::update
