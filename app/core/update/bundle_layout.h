#pragma once

#include "update_error.h"

#include <QString>

#include <optional>

namespace corvane::update {

// The relocatable application folder ("Corvane/"): the executable in bin/, the App library in
// lib/ (found through the executable's run path $ORIGIN/../lib), and a small description file
// naming the application and its version. Its steps fail with the texts the update banner shows.
inline constexpr char kBundleName[] = "Corvane";
inline constexpr char kDescriptionFile[] = "corvane-bundle.json";
inline constexpr char kExecutableFolder[] = "bin";
inline constexpr char kExecutable[] = "corvane";

struct BundleDescription {
    QString name;
    QString version;
};

// The description in `bundle`'s description file; nothing when it is missing, unreadable, larger
// than a few KiB, not a JSON object or without a text "name" and "version".
std::optional<BundleDescription> readBundleDescription(const QString& bundle);

// The installed bundle that holds the executable at `executablePath`: its folder must be "bin"
// inside a folder with the description file, else "Percorso installazione non riconosciuto" (a
// package manager's /usr, a build folder). Symbolic links of the bundle's path are resolved. A
// description that does not name this application fails with "Bundle non valido: " + path, a
// bundle directly under the root with "Percorso installazione sospetto: " + path.
QString installedAppPath(const QString& executablePath);

// Fewer than two folders deep ("/Corvane"): no place a user unpacked the application to.
bool isSuspiciousBundlePath(const QString& path);

// The version of the bundle holding the executable, else `fallback` (a build or package run).
QString runningVersion(const QString& executablePath, const QString& fallback);

// The first entry directly inside `folder` (by name) that is a folder looking like a bundle (it
// holds bin/ or the description file) and whose path does not contain "__MACOSX". None: fails
// with "App non trovata nel pacchetto".
QString findApp(const QString& folder);

// The new bundle must have its description file ("Bundle incompleto (manca Info.plist)") and a
// bin/ folder with at least one entry and the executable in it ("Bundle incompleto (manca
// l'eseguibile)").
void validateBundle(const QString& app);

}  // namespace corvane::update
