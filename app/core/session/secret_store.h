#pragma once

#include "async/task.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane {

// Where the bearer token is kept.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual Task<std::optional<QString>> read() = 0;
    virtual Task<> write(QString secret) = 0;
    virtual Task<> erase() = 0;
};

// A file readable and writable by the owner only (0600), replaced atomically. Failing to write it
// raises an error; nothing half-written is left behind. It is never read or written through a
// symbolic link; a file that others can read is restricted to its owner (with a warning) before
// its token is used, or refused when that fails.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(QString path);
    Task<std::optional<QString>> read() override;
    Task<> write(QString secret) override;
    Task<> erase() override;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The store the application uses for its config folder: the desktop keyring when a Secret
// Service answers on the session bus, otherwise the owner-only file "token" in that folder.
std::unique_ptr<SecretStore> defaultSecretStore(const QString& configDir);

}  // namespace corvane
