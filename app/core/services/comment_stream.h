#pragma once

#include "async/await.h"
#include "comment_notice.h"
#include "async/clock.h"
#include "net/sse_reader.h"
#include "async/task.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

class Storage;

// Keeps the comment feed open while somebody is signed in, turns each new comment into a desktop
// notification, and remembers where it got to so a reconnect resumes after the last comment
// shown. Failures are retried for ever: 2, 4, 8, 16, then every 30 seconds.
class CommentStreamController : public QObject {
    Q_OBJECT
public:
    using Notify = std::function<Task<int>(QString title, QString body, std::optional<QString> payload)>;

    struct Deps {
        Storage* storage;
        std::function<QString()> baseUrl;  // the server's scheme and host, read per attempt
        Notify notify;
        std::function<void()> onUnauthorized;
        Clock* clock;
    };

    static constexpr const char* kCursorKey = "comment_feed_since";

    explicit CommentStreamController(Deps deps, QObject* parent = nullptr);
    ~CommentStreamController() override;

    void start();
    void stop();
    // The application came back to the foreground: connect now instead of finishing the wait.
    void kick();

    bool running() const { return m_running; }
    bool loopActive() const { return m_loopActive; }
    bool connecting() const { return !m_reply.isNull(); }
    int attempts() const { return m_attempts; }

signals:
    // For observers and tests: an attempt started or ended.
    void attemptStarted();
    void attemptEnded(bool healthy);

private:
    Task<> runLoop();
    Task<bool> connectOnce(QString token);
    Task<bool> handle(SseEvent event);  // true: the event was a "ready"

    Deps m_deps;
    QNetworkAccessManager* m_network;
    Sleeper m_sleeper;
    QPointer<QNetworkReply> m_reply;
    bool m_running = false;
    bool m_loopActive = false;
    int m_attempts = 0;
};

// The URL of one feed request.
QUrl commentFeedUrl(const QString& baseUrl, const std::optional<QString>& since);

}  // namespace corvane
