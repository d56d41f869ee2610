#include "desktop_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {

DesktopServices* DesktopServices::create(QQmlEngine* engine, QJSEngine*)
{
    return new DesktopServices(engine);
}

void DesktopServices::copyText(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool DesktopServices::openUrl(const QUrl& url)
{
    // Addresses come from server data; never hand file or custom schemes to the desktop.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http" && scheme != u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace corvane
