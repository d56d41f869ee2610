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
// notification (and announces it to the pages, see commentArrived), and remembers where it got to so a reconnect resumes after the last comment
// shown. Failures are retried for ever: 2, 4, 8, 16, then every 30 seconds.
//
// A stream that sent "ready" and then ended cleanly reconnects quickly; one cut by a transport
// error, one that sends an over-long line or event, and one silent for much longer than the
// server's keep-alive (a laptop that slept, a network that changed) are failed attempts.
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
    // The server writes a keep-alive every 15 seconds; six missed ones mean the connection is dead.
    static constexpr qint64 kSilenceLimitMs = 90'000;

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
    // Why the last failed attempt failed (empty after a healthy one). Never shown to the user.
    const QString& lastError() const { return m_lastError; }

signals:
    // For observers and tests: an attempt started or ended, the loop starts waiting.
    void attemptStarted();
    void attemptEnded(bool healthy);
    void waiting(qint64 ms);
    // A comment event of this session's feed, before its notification is asked for (`commentId`
    // 0 when the event did not name the comment). An event whose notification failed comes again
    // after a reconnect, and with it this signal.
    void commentArrived(qint64 ticketId, qint64 commentId);

private:
    Task<> runLoop();
    Task<bool> connectOnce(QString token, quint64 run);
    Task<bool> handle(SseEvent event, quint64 run);  // true: the event was a "ready"
    Task<bool> wait(qint64 ms);
    // The run `run` is still the current one: no stop (and no new start) since it began.
    bool current(quint64 run) const { return m_running && m_run == run; }

    Deps m_deps;
    QNetworkAccessManager* m_network;
    Sleeper m_sleeper;
    QPointer<QNetworkReply> m_reply;
    bool m_running = false;
    bool m_loopActive = false;
    quint64 m_run = 0;  // bumped by every start
    int m_attempts = 0;
    QString m_lastError;
};

// The URL of one feed request.
QUrl commentFeedUrl(const QString& baseUrl, const std::optional<QString>& since);

}  // namespace corvane
