#pragma once

#include "async/task.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class SecretStore;

// The preferences store: the session (token and user), appearance settings, the comment-feed
// cursor, the activity pause flag and the activity marks. General values live in an INI file in
// the config folder; the bearer token is a secret and lives in a SecretStore, never in that file.
// Every operation reads the settings file afresh. The token is read from its store once and then
// kept in memory (a keyring may be slow, locked or prompting, and every request needs the
// token); saving and clearing it go through the store and update the copy. Missing keys yield
// nullopt, never an error.
class Storage {
public:
    static constexpr const char* kToken = "jwt_token";
    static constexpr const char* kUser = "current_user";

    // The process-wide store in config::configDir().
    static Storage& instance();
    // A store in `dir` with the given secret store (tests, or another folder).
    Storage(QString dir, std::unique_ptr<SecretStore> secrets);
    ~Storage();

    Task<std::optional<QString>> getToken();
    Task<> saveToken(QString token);
    Task<std::optional<QString>> getUser();
    Task<> saveUser(QString userJson);
    // Removes every key, the token first; the token is forgotten even when its store fails, and
    // the other keys are removed even then (the failure is raised afterwards).
    Task<> clear();

    Task<std::optional<QString>> getString(QString key);
    Task<> setString(QString key, QString value);
    Task<std::optional<qint64>> getInt(QString key);
    Task<> setInt(QString key, qint64 value);
    Task<std::optional<bool>> getBool(QString key);
    Task<> setBool(QString key, bool value);
    Task<> remove(QString key);

    QString settingsPath() const;
    SecretStore& secrets() { return *m_secrets; }

private:
    Task<> eraseToken();

    class Settings;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    // The token as last read or written: unset until the first read.
    std::optional<std::optional<QString>> m_token;
    quint64 m_tokenVersion = 0;  // bumped by every write and erase
};

}  // namespace corvane
