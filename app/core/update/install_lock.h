#pragma once

#include <QString>

namespace corvane::update {

// One installation at a time for one installed bundle, across processes: an flock(2) on
// ".<bundle name>.update-lock" beside the bundle, the lock the install script takes too. Two
// swaps over the same ".new" and ".bak" folders could otherwise lose the installed copy.
class InstallLock {
public:
    static QString pathFor(const QString& installedApp);

    // Takes the lock without waiting. Fails with "Un altro aggiornamento è già in corso" when
    // another installation holds it, or "Impossibile bloccare l'aggiornamento: " + reason.
    explicit InstallLock(const QString& installedApp);
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

    // Keeps the lock until this process ends, when the install script takes it over.
    void holdUntilExit();

private:
    int m_fd = -1;
};

}  // namespace corvane::update
