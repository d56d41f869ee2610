/*
 * Keeps the bearer token in a plain file and chooses between that file and the desktop keyring.
 * Reading opens the file first and then checks type, owner, permissions and size on the open
 * descriptor before any byte is used. Writing fills a temporary file in the same folder and
 * renames it over the old one. Problems are raised as runtime_error with the path in the message,
 * while a missing file simply means there is no token. The file operations run to completion
 * without suspending.
 */
#include "secret_store.h"

#include "keyring_secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// A token is far smaller; anything larger is not ours.
constexpr off_t kMaxTokenFileBytes = 16 * 1024;

std::runtime_error failure(const QString& what, const QString& path, const QString& why)
{
    return std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, why).toStdString());
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when the scope ends.
struct Fd {
    // -1 means there is nothing to close. write() puts it back after closing early, so the
    // destructor cannot close a number that has since been reused.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

FileSecretStore::FileSecretStore(QString path)
    : m_path(std::move(path))
{
}

Task<std::optional<QString>> FileSecretStore::read()
{
    const QByteArray path = QFile::encodeName(m_path);
    // Never through a link: whatever it points at is not the file this app wrote.
    Fd file{::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        // A missing file or folder means nobody has signed in yet, which is not an error.
        if (error == ENOENT || error == ENOTDIR)
            co_return std::nullopt;
        // O_NOFOLLOW makes open() report a symbolic link as ELOOP.
        if (error == ELOOP)
            throw failure(QStringLiteral("Refusing to read the sign-in from"), m_path,
                          QStringLiteral("it is a symbolic link; remove it and sign in again"));
        throw failure(QStringLiteral("Cannot read"), m_path, errnoText(error));
    }
    // Asking the descriptor instead of the path ties the checks to the very file that is read,
    // even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        throw failure(QStringLiteral("Cannot read"), m_path, errnoText(errno));
    // O_NONBLOCK lets the open of a FIFO return at once, so it is refused here instead of hanging
    // the application.
    if (!S_ISREG(st.st_mode))
        throw failure(QStringLiteral("Refusing to read the sign-in from"), m_path, QStringLiteral("it is not a regular file"));
    if (st.st_uid != ::geteuid())
        throw failure(QStringLiteral("Refusing to read the sign-in from"), m_path,
                      QStringLiteral("it belongs to another user; remove it and sign in again"));
    // Any group or other bit counts: mode 0644 leaves 0044 here, and the file is set to 0600.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Others could read it: close that now, and say so.
        if (::fchmod(file.fd, S_IRUSR | S_IWUSR) != 0)
            throw failure(QStringLiteral("Refusing to use the sign-in in"), m_path,
                          QStringLiteral("other users can read it and its permissions could not be restricted (%1); "
                                         "remove it and sign in again")
                              .arg(errnoText(errno)));
        // st was filled before the fchmod, so the warning shows the old mode, such as 644.
        qWarning().noquote() << QStringLiteral("The sign-in file %1 was readable by other users (mode %2); it is now "
                                               "readable by its owner only. Sign out and in again if others may have "
                                               "read it.")
                                    .arg(m_path)
                                    .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
    }
    if (st.st_size > kMaxTokenFileBytes)
        throw failure(QStringLiteral("Refusing to read the sign-in from"), m_path,
                      QStringLiteral("it is larger than %1 KiB").arg(kMaxTokenFileBytes / 1024));
    // One byte more than the limit, 16385 in all, so a file that grew after fstat is noticed by
    // the second size check instead of being cut off silently.
    QByteArray bytes(qsizetype(kMaxTokenFileBytes) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    // read() may return fewer bytes than asked for, so the loop goes on until end of file or a
    // full buffer.
    while (size < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw failure(QStringLiteral("Cannot read"), m_path, errnoText(errno));
        if (n == 0)
            break;
        size += n;
    }
    if (size > kMaxTokenFileBytes)
        throw failure(QStringLiteral("Refusing to read the sign-in from"), m_path,
                      QStringLiteral("it is larger than %1 KiB").arg(kMaxTokenFileBytes / 1024));
    const QString value = QString::fromUtf8(bytes.constData(), size);
    if (value.isEmpty())
        co_return std::nullopt;
    co_return value;
}

Task<> FileSecretStore::write(QString secret)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    const QByteArray path = QFile::encodeName(m_path);
    if (!QDir().mkpath(folder))
        throw failure(QStringLiteral("Cannot write"), m_path, QStringLiteral("its folder cannot be created"));
    // lstat looks at the link itself, where stat would describe its target. When lstat fails, as
    // it does for a first sign-in with no file yet, the checks are skipped.
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
        // Writing through a link would replace, or create, whatever file it points at.
        if (S_ISLNK(st.st_mode))
            throw failure(QStringLiteral("Refusing to write the sign-in to"), m_path,
                          QStringLiteral("it is a symbolic link; remove it and sign in again"));
        if (!S_ISREG(st.st_mode))
            throw failure(QStringLiteral("Refusing to write the sign-in to"), m_path,
                          QStringLiteral("it is not a regular file"));
    }
    // A new owner-only file beside the old one, then renamed over it: the rename replaces the
    // name itself (never a link's target), and readers see either the old token or the new one.
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.token-XXXXXX"));
    // mkostemp replaces the XXXXXX in place, so the array then holds the real name. The file sits
    // in the target's folder because rename() cannot cross file systems.
    Fd file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0)
        throw failure(QStringLiteral("Cannot write"), m_path, errnoText(errno));
    // Removes the temporary file and returns the error for the caller to throw. The reason is
    // passed in as text, so it is worked out before unlink can change errno.
    const auto discard = [&](const QString& why) {
        ::unlink(temporary.constData());
        return failure(QStringLiteral("Cannot write"), m_path, why);
    };
    if (::fchmod(file.fd, S_IRUSR | S_IWUSR) != 0)
        throw discard(QStringLiteral("cannot restrict permissions"));
    const QByteArray bytes = secret.toUtf8();
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw discard(errnoText(errno));
        written += n;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the token's
    // name on an empty or partial file.
    if (::fsync(file.fd) != 0)
        throw discard(errnoText(errno));
    ::close(std::exchange(file.fd, -1));
    if (::rename(temporary.constData(), path.constData()) != 0)
        throw discard(errnoText(errno));
    co_return;
}

// A file that is already gone counts as erased, so KeyringSecretStore can call this without
// knowing whether a leftover exists.
Task<> FileSecretStore::erase()
{
    // Removes the name only: a link goes, its target stays.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        throw failure(QStringLiteral("Cannot remove"), m_path, errnoText(errno));
    co_return;
}

std::unique_ptr<SecretStore> defaultSecretStore(const QString& configDir)
{
    // Both stores get this path: the file store keeps the token there, the keyring store only
    // removes it. The keyring entry is named by the absolute folder, so a relative configDir finds
    // the same entry.
    const QString file = QDir(configDir).filePath(QStringLiteral("token"));
    if (secretServiceAvailable())
        return std::make_unique<KeyringSecretStore>(QDir(configDir).absolutePath(), file);
    return std::make_unique<FileSecretStore>(file);
}

}  // namespace corvane
