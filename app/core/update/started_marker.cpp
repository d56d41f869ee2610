/*
 * Takes the marker path out of the environment, then writes version and process id on a background
 * thread, from copies the lambda owns.
 */
#include "started_marker.h"

#include "async/background.h"
#include "bundle_layout.h"
#include "install_script.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace corvane::update {

Task<> reportStartedIfAsked(QString executablePath, QString builtInVersion)
{
    const QString marker = qEnvironmentVariable(kStartedMarkerVariable);
    if (marker.isEmpty())
        co_return;
    // Programs this one starts later are not the version the script waits for.
    qunsetenv(kStartedMarkerVariable);
    const qint64 pid = QCoreApplication::applicationPid();
    auto write = [marker, executablePath, builtInVersion, pid] {
        // QSaveFile writes a temporary file and renames it on commit, so a reader never finds the
        // marker half written.
        QSaveFile file(marker);
        const QByteArray text = runningVersion(executablePath, builtInVersion).toUtf8() + '\n' + QByteArray::number(pid) + '\n';
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        file.commit();
    };
    co_await inBackground(std::move(write));
}

}  // namespace corvane::update
