#pragma once

#include <QPointer>

namespace corvane {

class ApiClient;
class AuthNotifier;
class Clock;
class DraftStore;
class LoginBackend;
class Messages;
class ProviderRegistry;
class Router;
class ThemeSettingsNotifier;
class TicketActivity;
class TicketProviders;
class UserProviders;

// The services a view model works with, handed over in one piece: every view model takes them in
// its constructor. The ones QML builds get the application's set, which the root installs before
// its QML loads; tests build view models with sets of their own.
struct AppServices {
    ApiClient* api = nullptr;
    AuthNotifier* auth = nullptr;
    Router* router = nullptr;
    TicketProviders* tickets = nullptr;
    UserProviders* users = nullptr;
    ThemeSettingsNotifier* theme = nullptr;
    LoginBackend* login = nullptr;
    Messages* messages = nullptr;
    ProviderRegistry* providers = nullptr;  // the screens' own provider sets
    DraftStore* drafts = nullptr;  // the session's unsent texts (none: nothing is kept)
    TicketActivity* activity = nullptr;  // the live comment feed's news (none: no live updates)
    Clock* clock = nullptr;  // for what a page times itself (none: the system clock)

    // The application's set: the installed root's router, theme, sign-in, drafts and ticket
    // activity, and the process-wide API client, session, providers, message bar and clock.
    static AppServices current();
    // The root's parts of the application's set (nullptr: none installed).
    static void install(Router* router, ThemeSettingsNotifier* theme, LoginBackend* login, DraftStore* drafts,
                        TicketActivity* activity);
};

}  // namespace corvane
