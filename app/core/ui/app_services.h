#pragma once

#include <QPointer>

namespace corvane {

class ApiClient;
class AuthNotifier;
class LoginBackend;
class Messages;
class ProviderRegistry;
class Router;
class ThemeSettingsNotifier;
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

    // The application's set: the installed root's router, theme and sign-in, and the process-wide
    // API client, session, providers and message bar.
    static AppServices current();
    // The root's parts of the application's set (nullptr: none installed).
    static void install(Router* router, ThemeSettingsNotifier* theme, LoginBackend* login);
};

}  // namespace corvane
