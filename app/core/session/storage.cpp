/*
 * Serves typed values by key, sending the string key kToken to the secret store and other keys to
 * the settings file. Each settings operation opens its own QSettings, and each change is synced
 * and checked before the call completes. The token has a copy in memory, guarded by a version
 * number, because its store calls can suspend and overlap with one another.
 */
#include "storage.h"

#include "config.h"
#include "secret_store.h"

#include <QDir>
#include <QSettings>

#include <stdexcept>

namespace corvane {

namespace {

// QSettings reads "/" as a group separator; bucket ids may contain one.
QString settingsKey(const QString& key)
{
    // "%" is escaped first, so the percent signs added for the others are not escaped again: "a/b"
    // becomes "a%2Fb", while a literal "a%2Fb" becomes "a%252Fb", and the two stay distinct.
    QString out = key;
    out.replace(u'%', QStringLiteral("%25")).replace(u'/', QStringLiteral("%2F")).replace(u'\\', QStringLiteral("%5C"));
    return out;
}

}  // namespace

class Storage::Settings {
public:
    explicit Settings(QString dir) : m_path(QDir(dir).filePath(QStringLiteral("settings.ini"))) {}

    // A fresh view of the file for every operation, as other processes may have changed it.
    std::unique_ptr<QSettings> open() const { return std::make_unique<QSettings>(m_path, QSettings::IniFormat); }

    // setValue and remove report no failure themselves; it shows in the status only after sync()
    // has tried to write the file.
    void sync(QSettings& s) const
    {
        s.sync();
        if (s.status() != QSettings::NoError)
            throw std::runtime_error(QStringLiteral("Cannot write the settings file %1").arg(m_path).toStdString());
    }

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

Storage& Storage::instance()
{
    static Storage storage(config::configDir(), defaultSecretStore(config::configDir()));
    return storage;
}

Storage::Storage(QString dir, std::unique_ptr<SecretStore> secrets)
    : m_settings(std::make_unique<Settings>(dir))
    , m_secrets(std::move(secrets))
{
    QDir().mkpath(dir);
}

Storage::~Storage() = default;

QString Storage::settingsPath() const
{
    return m_settings->path();
}

Task<std::optional<QString>> Storage::getToken()
{
    co_return co_await getString(QString::fromLatin1(kToken));
}

Task<> Storage::saveToken(QString token)
{
    co_await setString(QString::fromLatin1(kToken), std::move(token));
}

Task<std::optional<QString>> Storage::getUser()
{
    co_return co_await getString(QString::fromLatin1(kUser));
}

Task<> Storage::saveUser(QString userJson)
{
    co_await setString(QString::fromLatin1(kUser), std::move(userJson));
}

Task<> Storage::clear()
{
    // The token first: a sign-out must at least end the session.
    std::exception_ptr failure;
    try {
        co_await eraseToken();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    auto s = m_settings->open();
    s->clear();
    m_settings->sync(*s);
    // Raised last so that the settings are emptied first. If the settings sync throws too, that
    // error is raised in place of this one.
    if (failure)
        std::rethrow_exception(failure);
}

Task<> Storage::eraseToken()
{
    // Tells a read or write still in progress that its token is outdated, so it will not put it
    // back into m_token.
    ++m_tokenVersion;
    m_token = std::optional<QString>();  // forgotten at once, whatever the store says
    co_await m_secrets->erase();
}

Task<std::optional<QString>> Storage::getString(QString key)
{
    if (key == QLatin1String(kToken)) {
        // The outer optional says whether the token is known, the inner one whether there is a
        // token. A known absence is thus answered without asking the store again.
        if (m_token)
            co_return *m_token;
        const quint64 version = m_tokenVersion;
        std::optional<QString> read = co_await m_secrets->read();
        // A save or clear that finished meanwhile wins over what this read found.
        if (m_tokenVersion != version && m_token)
            co_return *m_token;
        // If a save is still being written and no copy exists yet, the value read is returned but
        // not kept, as it may be outdated already.
        if (m_tokenVersion == version)
            m_token = read;
        co_return read;
    }
    const QVariant v = m_settings->open()->value(settingsKey(key));
    if (!v.isValid())
        co_return std::nullopt;
    co_return v.toString();
}

Task<> Storage::setString(QString key, QString value)
{
    if (key == QLatin1String(kToken)) {
        // With two overlapping saves numbered 5 and 6, the first finds 6 when it resumes and
        // leaves the copy to the second. A write that throws leaves the copy unchanged.
        const quint64 version = ++m_tokenVersion;
        co_await m_secrets->write(value);
        // An empty token is remembered as none, matching both stores, which read an empty value
        // back as nullopt.
        if (m_tokenVersion == version)
            m_token = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        co_return;
    }
    auto s = m_settings->open();
    s->setValue(settingsKey(key), value);
    m_settings->sync(*s);
    co_return;
}

Task<std::optional<qint64>> Storage::getInt(QString key)
{
    const QVariant v = m_settings->open()->value(settingsKey(key));
    bool ok = false;
    // The INI file gives back text, so "42" yields 42, while "abc" clears ok and is treated like a
    // missing key.
    const qint64 n = v.toLongLong(&ok);
    if (!v.isValid() || !ok)
        co_return std::nullopt;
    co_return n;
}

Task<> Storage::setInt(QString key, qint64 value)
{
    auto s = m_settings->open();
    s->setValue(settingsKey(key), value);
    m_settings->sync(*s);
    co_return;
}

Task<std::optional<bool>> Storage::getBool(QString key)
{
    const QVariant v = m_settings->open()->value(settingsKey(key));
    if (!v.isValid())
        co_return std::nullopt;
    // QSettings writes a bool as "true" or "false". Other text, "1" included, yields nullopt, so
    // the caller's default applies.
    const QString text = v.toString();
    if (text == u"true")
        co_return true;
    if (text == u"false")
        co_return false;
    co_return std::nullopt;
}

Task<> Storage::setBool(QString key, bool value)
{
    auto s = m_settings->open();
    s->setValue(settingsKey(key), value);
    m_settings->sync(*s);
    co_return;
}

Task<> Storage::remove(QString key)
{
    // The token is not in the settings file, so it takes the same path as in clear(), which also
    // forgets the copy.
    if (key == QLatin1String(kToken)) {
        co_await eraseToken();
        co_return;
    }
    auto s = m_settings->open();
    s->remove(settingsKey(key));
    m_settings->sync(*s);
    co_return;
}

}  // namespace corvane
