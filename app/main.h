#pragma once

#include "hooks.h"

#include <QtGlobal>

#include <functional>

class QQmlApplicationEngine;

namespace corvane {

class AppRoot;
class WindowManager;

// Installs both hooks for `root` unless they are already set. Each defers its work to the next
// turn of the event loop.
void installHooks(AppRoot& root);

// Loads the root QML for `root` into `engine` and prepares the window it creates: close
// interception with `windows`, then maximised, shown and focused once ready.
bool mountApp(QQmlApplicationEngine& engine, AppRoot& root, WindowManager& windows);

// The App library's entry point, used by the host: the process-wide root on the user's store.
// Returns false when the root could not be loaded.
bool startApp(QQmlApplicationEngine& engine);

// Shows and focuses the main window (a second launch of the program asks for this).
void activateMainWindow();

}  // namespace corvane
