/*
 * Turns each authentication value into a batch of start or stop calls.
 */
#include "service_lifecycle.h"

namespace corvane {

void ServiceLifecycle::authChanged(const AsyncValue<AuthState>& auth) const
{
    // Loading is tested first, so a reload stops the services even if an earlier signed-in value
    // is still held.
    const bool signedIn = !auth.isLoading() && auth.hasValue() && auth.value().signedIn();
    if (signedIn) {
        call(m_services.startActivity);
        call(m_services.initNotifications);
        call(m_services.startCommentStream);
        call(m_services.initTray);
    } else {
        call(m_services.stopActivity);
        call(m_services.stopCommentStream);
    }
}

}  // namespace corvane
