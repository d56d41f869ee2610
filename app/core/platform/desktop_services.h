#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

// Clipboard and the default browser, for screens.
class DesktopServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DesktopServices* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static void copyText(const QString& text);
    // Only web and mail addresses are handed to the desktop; false when refused or failed.
    Q_INVOKABLE static bool openUrl(const QUrl& url);

private:
    explicit DesktopServices(QObject* parent)
        : QObject(parent)
    {
    }
};

}  // namespace corvane
