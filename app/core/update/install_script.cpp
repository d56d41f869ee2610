/*
 * Copies the install script from the application's Qt resources to a file.
 */
#include "install_script.h"

#include "update_error.h"

#include <QFile>
#include <QSaveFile>

namespace corvane::update {

void writeInstallScript(const QString& path)
{
    QFile source(QStringLiteral(":/corvane/update/install.sh"));
    if (!source.open(QIODevice::ReadOnly))
        throw UpdateError(QStringLiteral("Script di installazione mancante"));
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and renames it on commit, so the script appears at
    // `path` complete and with its permissions set, or not at all.
    if (!out.open(QIODevice::WriteOnly) || out.write(source.readAll()) < 0
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) || !out.commit())
        throw UpdateError(QStringLiteral("Impossibile scrivere lo script di installazione: ") + out.errorString());
}

}  // namespace corvane::update
