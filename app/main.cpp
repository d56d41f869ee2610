#include "main.h"

#include <QQmlApplicationEngine>
#include <QUrl>

namespace corvane {

bool startApp(QQmlApplicationEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/qml/Main.qml")));
    return !engine.rootObjects().isEmpty();
}

}  // namespace corvane
