#pragma once

#include "state/async_value.h"
#include "providers/auth_state.h"

#include <functional>

namespace corvane {

// Starts the desktop services when somebody signs in and stops the stoppable ones when they sign
// out (or the session is still loading or failed to load). Each call is fired without waiting
// for the previous one; every service guards itself against repeated starts and stops.
class ServiceLifecycle {
public:
    struct Services {
        std::function<void()> startActivity;  // activity synchronisation
        std::function<void()> initNotifications;
        std::function<void()> startCommentStream;
        std::function<void()> initTray;
        std::function<void()> stopActivity;
        std::function<void()> stopCommentStream;
    };

    explicit ServiceLifecycle(Services services) : m_services(std::move(services)) {}

    // Called on every change of the authentication value (not for the value current when the
    // subscription was made).
    void authChanged(const AsyncValue<AuthState>& auth) const;

private:
    static void call(const std::function<void()>& fn)
    {
        if (fn)
            fn();
    }

    Services m_services;
};

}  // namespace corvane
