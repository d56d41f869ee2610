/*
 * Holds an flock on a file beside the bundle for as long as its descriptor stays open. The
 * constructor takes it or throws, and the destructor gives it back unless holdUntilExit() was
 * called.
 */
#include "install_lock.h"

#include "update_error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvane::update {

QString InstallLock::pathFor(const QString& installedApp)
{
    const QFileInfo app(installedApp);
    // "/opt/Corvane" gives "/opt/.Corvane.update-lock".
    return app.absolutePath() + QStringLiteral("/.") + app.fileName() + QStringLiteral(".update-lock");
}

InstallLock::InstallLock(const QString& installedApp)
{
    const QString path = pathFor(installedApp);
    // Close-on-exec: the install script must not inherit it, or it would wait on itself.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        throw UpdateError(QStringLiteral("Impossibile bloccare l'aggiornamento: %1 (%2)")
                              .arg(QString::fromLocal8Bit(std::strerror(errno)), path));
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may change errno.
        const int error = errno;
        ::close(m_fd);
        // The destructor does not run after a throwing constructor, hence the close just above.
        m_fd = -1;
        if (error == EWOULDBLOCK)
            throw UpdateError(QStringLiteral("Un altro aggiornamento è già in corso"));
        throw UpdateError(QStringLiteral("Impossibile bloccare l'aggiornamento: %1 (%2)")
                              .arg(QString::fromLocal8Bit(std::strerror(error)), path));
    }
}

InstallLock::~InstallLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void InstallLock::holdUntilExit()
{
    // Forgets the descriptor without closing it, so the destructor leaves it alone and the kernel
    // frees it when the process ends.
    m_fd = -1;
}

}  // namespace corvane::update
