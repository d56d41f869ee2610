#include "ui/app_services.h"

#include "async/clock.h"
#include "drafts/draft_store.h"
#include "net/api_client.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "routing/router.h"
#include "services/ticket_activity.h"
#include "state/provider_registry.h"
#include "theme/theme_settings.h"
#include "ui/messages.h"

namespace corvane {

namespace {
QPointer<Router> g_router;
QPointer<ThemeSettingsNotifier> g_theme;
LoginBackend* g_login = nullptr;
QPointer<DraftStore> g_drafts;
QPointer<TicketActivity> g_activity;
}  // namespace

AppServices AppServices::current()
{
    return {
        .api = &ApiClient::instance(),
        .auth = &authProvider(),
        .router = g_router,
        .tickets = &TicketProviders::instance(),
        .users = &UserProviders::instance(),
        .theme = g_theme,
        .login = g_login,
        .messages = &Messages::instance(),
        .providers = &ProviderRegistry::instance(),
        .drafts = g_drafts,
        .activity = g_activity,
        .clock = &Clock::system(),
    };
}

void AppServices::install(Router* router, ThemeSettingsNotifier* theme, LoginBackend* login, DraftStore* drafts,
                          TicketActivity* activity)
{
    g_drafts = drafts;
    g_activity = activity;
    g_router = router;
    g_theme = theme;
    g_login = login;
}

}  // namespace corvane
