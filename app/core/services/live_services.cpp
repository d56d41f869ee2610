/*
 * Builds the one comment stream the application shares and ties the notification service to the
 * hooks. The controller gets its surroundings as callbacks, so data flows from the feed through
 * show() to the desktop, while a rejected session or a clicked notification goes out through
 * hooks.
 */
#include "live_services.h"

#include "comment_stream.h"
#include "config.h"
#include "hooks.h"
#include "platform/notifications.h"
#include "session/storage.h"

#include <QGuiApplication>

namespace corvane {

CommentStreamController& commentStreamProvider()
{
    static CommentStreamController* controller = [] {
        auto* c = new CommentStreamController({
            &Storage::instance(),
            [] { return config::apiBaseUrl(); },
            [](QString title, QString body, std::optional<QString> payload) {
                return NotificationService::instance().show(std::move(title), std::move(body), std::move(payload));
            },
            [] { hooks::fireUnauthorized(); },
            &Clock::system(),
        });
        // The cast yields null when there is no GUI application object. The connection is then
        // skipped for good, because this initialiser runs only once.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::connect(app, &QGuiApplication::applicationStateChanged, c, [c](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    c->kick();
            });
        }
        return c;
    }();
    return *controller;
}

void connectNotificationClicks()
{
    NotificationService::instance().setOpenTicketHandler([](qint64 id) { hooks::fireOpenTicket(id); });
}

}  // namespace corvane
