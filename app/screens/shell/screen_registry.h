#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

// Which QML file draws each screen the router names, from the route table. Screens not built
// yet get the plain "Page not available" page.
class Screens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Screens* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE static QUrl source(const QString& screen);
    Q_INVOKABLE static bool isBuilt(const QString& screen);

private:
    explicit Screens(QObject* parent)
        : QObject(parent)
    {
    }
};

}  // namespace corvane
