#pragma once

#include "secret_store.h"

namespace corvane {

// The token in the desktop keyring (Secret Service, through libsecret), one entry per config
// folder. Writing or erasing it also removes a leftover fallback file, so no clear-text copy stays.
// Every call is asynchronous: a locked keyring or an unlock prompt never freezes the window.
class KeyringSecretStore final : public SecretStore {
public:
    KeyringSecretStore(QString configDir, QString fallbackPath);
    Task<std::optional<QString>> read() override;
    Task<> write(QString secret) override;
    Task<> erase() override;

private:
    QString m_configDir;
    FileSecretStore m_fallback;
};

// True when a Secret Service answers (or can be started) on the session bus. Without a session
// bus address it says no at once; the bus is asked with a short time-out, so it never hangs.
bool secretServiceAvailable();

}  // namespace corvane
