#pragma once

#include "state/async_value.h"
#include "auth_state.h"
#include "support/json.h"
#include "async/task.h"

#include <QObject>

namespace corvane {

class Storage;

// Holds who is signed in for the whole process. Starts loading the stored session when created;
// `value()` is loading until then, afterwards an AuthState. `changed` fires on every new value.
class AuthNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
public:
    explicit AuthNotifier(Storage& storage, QObject* parent = nullptr);

    const AsyncValue<AuthState>& value() const { return m_value; }
    bool loading() const { return m_value.isLoading(); }
    bool signedIn() const { return m_value.hasValue() && m_value.value().signedIn(); }
    bool isAdmin() const { return m_value.hasValue() && m_value.value().isAdmin(); }

    // Stores the token and the user object (re-encoded, every key as received), then signs in.
    // Both are stored before the record is read: a record that cannot be read leaves them stored,
    // keeps the current state and fails with the reading error.
    Task<> login(QString token, Json user);
    // Clears the whole preferences store, then signs out. Signs out even when clearing fails, and
    // then reports that failure.
    Task<> logout();

    // The state once the stored session has been read.
    Task<AuthState> loaded();

signals:
    void changed();

private:
    Task<AuthState> load();
    void set(AsyncValue<AuthState> value);

    Storage& m_storage;
    AsyncValue<AuthState> m_value = AsyncValue<AuthState>::loading();
    // Bumped by login and logout, so a slow start-up read cannot overwrite them.
    quint64 m_generation = 0;
};

// The process-wide notifier over Storage::instance().
AuthNotifier& authProvider();

}  // namespace corvane
