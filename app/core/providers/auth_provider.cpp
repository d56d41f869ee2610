/*
 * Keeps the sign-in state in step with the stored session. The constructor starts load(), and
 * login() and logout() write to storage before they publish a new state through set(), which emits
 * changed(). They share a generation counter: an operation publishes only if no newer login or
 * logout has begun since it started, whatever order the storage calls finish in.
 */
#include "auth_provider.h"

#include "async/await.h"
#include "session/storage.h"

namespace corvane {

AuthNotifier::AuthNotifier(Storage& storage, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
{
    // The start-up read captures 0. If login() raises the counter to 1 before the read ends, its
    // result or error is dropped.
    const quint64 generation = m_generation;
    load().withOwner(this).start(
        this,
        [this, generation](AuthState state) {
            if (generation == m_generation)
                set(AsyncValue<AuthState>::data(std::move(state)));
        },
        [this, generation](std::exception_ptr e) {
            if (generation == m_generation)
                set(AsyncValue<AuthState>::error(errorText(e)));
        });
}

Task<AuthState> AuthNotifier::load()
{
    // Always reported as a change after creation, so a subscriber made right after the
    // notifier sees the stored session arrive.
    co_await nextMicrotask();
    const std::optional<QString> token = co_await m_storage.getToken();
    // Both a token and a user are needed; either one missing means signed out, which is a normal
    // state and not an error.
    if (!token)
        co_return AuthState{};
    const std::optional<QString> userText = co_await m_storage.getUser();
    if (!userText)
        co_return AuthState{};
    try {
        co_return AuthState{User::fromJson(parseJson(userText->toUtf8()))};
    } catch (const JsonError&) {
        // An unreadable stored user signs out silently; the stored keys stay as they are.
        co_return AuthState{};
    }
}

Task<> AuthNotifier::login(QString token, Json user)
{
    const quint64 generation = ++m_generation;
    co_await m_storage.saveToken(std::move(token));
    co_await m_storage.saveUser(QString::fromUtf8(dumpJson(user)));
    User signedIn = User::fromJson(user);
    if (generation == m_generation)
        set(AsyncValue<AuthState>::data(AuthState{std::move(signedIn)}));
}

Task<> AuthNotifier::logout()
{
    const quint64 generation = ++m_generation;
    // The failure is held back so that the signed-out state is published first, then rethrown to
    // the caller.
    std::exception_ptr failure;
    try {
        co_await m_storage.clear();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (generation == m_generation)
        set(AsyncValue<AuthState>::data(AuthState{}));
    if (failure)
        std::rethrow_exception(failure);
}

Task<AuthState> AuthNotifier::loaded()
{
    // Rechecked after each signal, and a login or logout that finishes first also ends the wait. A
    // failed load is raised as an exception.
    while (m_value.isLoading())
        co_await waitForSignal(this, &AuthNotifier::changed);
    if (m_value.hasError())
        throw std::runtime_error(m_value.error().toStdString());
    co_return m_value.value();
}

void AuthNotifier::set(AsyncValue<AuthState> value)
{
    // Stored before the signal, since receivers read the new state through value().
    m_value = std::move(value);
    emit changed();
}

AuthNotifier& authProvider()
{
    // Never destroyed: it lives for the whole process.
    static AuthNotifier* notifier = new AuthNotifier(Storage::instance());
    return *notifier;
}

}  // namespace corvane
