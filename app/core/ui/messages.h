#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

// Transient messages for the window's message bar.
class Messages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Messages& instance();
    static Messages* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void show(const QString& text) { emit shown(text); }
    // On a bar of the given colour (failures in red).
    Q_INVOKABLE void showColored(const QString& text, const QColor& color) { emit shownColored(text, color); }

signals:
    void shown(const QString& text);
    void shownColored(const QString& text, const QColor& color);

private:
    // Private, so QML takes the one instance through create() instead of making its own.
    Messages() = default;
};

}  // namespace corvane
