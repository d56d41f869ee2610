/*
 * Answers where the application finds its services and configuration folder, and which version it
 * is. Lookups read the environment at each call and keep no copy, while the review address and the
 * version come from the build alone.
 */
#include "config.h"

#include "build_config.h"

#include <QDir>
#include <QStandardPaths>

namespace corvane::config {

namespace {

QString fromEnv(const char* name, const char* compiledIn)
{
    const QString value = qEnvironmentVariable(name);
    QString chosen = value.isEmpty() ? QString::fromUtf8(compiledIn) : value;
    // Applies to either source and removes repeated slashes too: "base//" becomes "base".
    while (chosen.endsWith(u'/'))
        chosen.chop(1);
    return chosen;
}

}  // namespace

QString apiBaseUrl()
{
    return fromEnv("CORVANE_API_BASE_URL", CORVANE_BUILD_API_BASE_URL);
}

QString updateManifestUrl()
{
    return fromEnv("CORVANE_UPDATE_MANIFEST_URL", CORVANE_BUILD_UPDATE_MANIFEST_URL);
}

QString activityWatchUrl()
{
    return fromEnv("CORVANE_ACTIVITYWATCH_URL", CORVANE_BUILD_ACTIVITYWATCH_URL);
}

QString reviewUrl()
{
    return QString::fromUtf8(CORVANE_BUILD_REVIEW_URL);
}

QString configDir()
{
    const QString value = qEnvironmentVariable("CORVANE_CONFIG_DIR");
    // Returned as given, trailing slashes included.
    if (!value.isEmpty())
        return value;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("corvane"));
}

QString appVersion()
{
    return QString::fromUtf8(CORVANE_BUILD_VERSION);
}

}  // namespace corvane::config
