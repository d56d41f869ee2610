/*
 * Recognises application folders on disk, both the installed one and one just unpacked. The
 * installed one is found by walking up from the running executable, and its description file must
 * then name this application. For an unpacked one, findApp picks a candidate by a loose test and
 * validateBundle makes the strict one.
 */
#include "bundle_layout.h"

#include "support/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::update {

namespace {

constexpr qint64 kMaxDescriptionBytes = 16 * 1024;

QString descriptionPath(const QString& bundle)
{
    return bundle + u'/' + QLatin1String(kDescriptionFile);
}

}  // namespace

std::optional<BundleDescription> readBundleDescription(const QString& bundle)
{
    QFile file(descriptionPath(bundle));
    // The size is tested before reading, so a file over 16384 bytes is refused whole and not
    // parsed in part.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDescriptionBytes)
        return std::nullopt;
    try {
        const Json json = parseJson(file.read(kMaxDescriptionBytes));
        const JsonObject description(json, "bundle");
        BundleDescription out{description.requireString("name"), description.requireString("version")};
        return out;
    } catch (const std::exception&) {
        // Bad JSON and missing fields end here, so callers see one kind of failure.
        return std::nullopt;
    }
}

QString installedAppPath(const QString& executablePath)
{
    const QFileInfo executable(executablePath);
    const QString binFolder = executable.absolutePath();
    const QString bundle = QFileInfo(binFolder).absolutePath();
    // "/opt/apps/Corvane/bin/corvane" gives the bundle "/opt/apps/Corvane". "/usr/bin/corvane"
    // gives "/usr", which is refused for want of a description file.
    if (QFileInfo(binFolder).fileName() != QLatin1String(kExecutableFolder) || bundle == binFolder
        || !QFileInfo::exists(descriptionPath(bundle)))
        throw UpdateError(QStringLiteral("Percorso installazione non riconosciuto"));

    // The real folder is the one replaced, not a link to it.
    const QString canonical = QFileInfo(bundle).canonicalFilePath();
    const QString path = canonical.isEmpty() ? bundle : canonical;

    // Read from the resolved path, so the name is checked on the very folder that is returned.
    const auto description = readBundleDescription(path);
    if (!description || description->name != QLatin1String(kBundleName))
        throw UpdateError(QStringLiteral("Bundle non valido: ") + path);
    // Also tested on the resolved path, so a deep link to "/Corvane" is still caught.
    if (isSuspiciousBundlePath(path))
        throw UpdateError(QStringLiteral("Percorso installazione sospetto: ") + path);
    return path;
}

bool isSuspiciousBundlePath(const QString& path)
{
    // "/Corvane" has one step and is suspicious; "/opt/Corvane" has two and is not.
    return path.split(u'/', Qt::SkipEmptyParts).size() < 2;
}

QString runningVersion(const QString& executablePath, const QString& fallback)
{
    try {
        const auto description = readBundleDescription(installedAppPath(executablePath));
        return description ? description->version : fallback;
    } catch (const UpdateError&) {
        return fallback;
    }
}

QString findApp(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        // QDir::Dirs also lists links to folders; these are passed over, so the result is a real
        // folder.
        if (path.contains(QLatin1String("__MACOSX")) || entry.isSymLink())
            continue;
        // One of the two signs is enough here; validateBundle reports which part is missing.
        if (QFileInfo(path + u'/' + QLatin1String(kExecutableFolder)).isDir() || QFileInfo::exists(descriptionPath(path)))
            return path;
    }
    throw UpdateError(QStringLiteral("App non trovata nel pacchetto"));
}

void validateBundle(const QString& app)
{
    if (!QFileInfo(descriptionPath(app)).isFile())
        throw UpdateError(QStringLiteral("Bundle incompleto (manca Info.plist)"));
    const QString bin = app + u'/' + QLatin1String(kExecutableFolder);
    const QFileInfo executable(bin + u'/' + QLatin1String(kExecutable));
    const bool hasEntries = !QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    // A missing bin folder lists no entries and fails here too. The executable must also have kept
    // its execute permission.
    if (!QFileInfo(bin).isDir() || !hasEntries || !executable.isFile() || !executable.isExecutable())
        throw UpdateError(QStringLiteral("Bundle incompleto (manca l'eseguibile)"));
}

}  // namespace corvane::update
