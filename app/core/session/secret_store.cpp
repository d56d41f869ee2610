#include "secret_store.h"

#include "keyring_secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>
#include <sys/stat.h>

namespace corvane {

FileSecretStore::FileSecretStore(QString path)
    : m_path(std::move(path))
{
}

Task<std::optional<QString>> FileSecretStore::read()
{
    QFile file(m_path);
    if (!file.exists())
        co_return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(m_path, file.errorString()).toStdString());
    const QString value = QString::fromUtf8(file.readAll());
    if (value.isEmpty())
        co_return std::nullopt;
    co_return value;
}

Task<> FileSecretStore::write(QString secret)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(m_path, why).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // Restrict the temporary file before the secret is in it; the rename keeps the mode.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        fail(QStringLiteral("cannot restrict permissions"));
    const QByteArray bytes = secret.toUtf8();
    if (file.write(bytes) != bytes.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
    co_return;
}

Task<> FileSecretStore::erase()
{
    QFile file(m_path);
    if (file.exists() && !file.remove())
        throw std::runtime_error(QStringLiteral("Cannot remove %1: %2").arg(m_path, file.errorString()).toStdString());
    co_return;
}

std::unique_ptr<SecretStore> defaultSecretStore(const QString& configDir)
{
    const QString file = QDir(configDir).filePath(QStringLiteral("token"));
    if (secretServiceAvailable())
        return std::make_unique<KeyringSecretStore>(QDir(configDir).absolutePath(), file);
    return std::make_unique<FileSecretStore>(file);
}

}  // namespace corvane
