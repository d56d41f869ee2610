#pragma once

class QQmlEngine;
class QQmlApplicationEngine;

namespace corvane {

// The App library's entry point: loads the root QML into `engine`. The host has created the
// application object and owns the engine. Returns false when the root could not be loaded.
bool startApp(QQmlApplicationEngine& engine);

}  // namespace corvane
