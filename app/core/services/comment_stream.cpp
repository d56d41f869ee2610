#include "comment_stream.h"

#include "net/api_client.h"

#include "comment_notice.h"
#include "support/json.h"
#include "session/bearer_token.h"
#include "session/storage.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>


namespace corvane {

namespace {

constexpr qint64 kFirstRetryMs = 2000;
constexpr qint64 kMaxRetryMs = 30000;
constexpr qint64 kTokenPollMs = 3000;
constexpr qint64 kAfterHealthyMs = 300;

// Resumes when more of the body arrived or the reply finished.
struct DataAwaiter : detail::GuardedAwaiter<DataAwaiter> {
    QNetworkReply* reply;
    bool await_ready() const { return reply->isFinished() || reply->bytesAvailable() > 0; }
    void arm(const std::shared_ptr<detail::Resumption>& s)
    {
        const auto resume = [weak = std::weak_ptr<detail::Resumption>(s)] {
            if (auto st = weak.lock())
                st->resumeLater();
        };
        s->addConnection(QObject::connect(reply, &QNetworkReply::readyRead, resume));
        s->addConnection(QObject::connect(reply, &QNetworkReply::finished, resume));
        s->addConnection(QObject::connect(reply, &QNetworkReply::metaDataChanged, resume));
    }
    void await_resume() const { checkCancelled(); }
};

}  // namespace

QUrl commentFeedUrl(const QString& baseUrl, const std::optional<QString>& since)
{
    QUrl url(baseUrl + QStringLiteral("/api/comment-feed/stream"));
    if (since) {
        QUrlQuery query;
        // Fully encoded, so a "+" in an offset reaches the server as a plus, not a space.
        query.addQueryItem(QStringLiteral("since"), QString::fromLatin1(QUrl::toPercentEncoding(*since)));
        url.setQuery(query);
    }
    return url;
}

CommentStreamController::CommentStreamController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_network(new QNetworkAccessManager(this))
    , m_sleeper(*m_deps.clock)
{
}

CommentStreamController::~CommentStreamController()
{
    if (m_reply)
        m_reply->abort();
}

void CommentStreamController::start()
{
    if (m_running)
        return;
    m_running = true;
    ++m_run;
    // A loop still finishing its wait after a stop picks up again: never two loops. It sees the
    // new run and starts over from the first retry delay.
    if (m_loopActive)
        return;
    m_loopActive = true;
    runLoop().withOwner(this).start();
}

void CommentStreamController::stop()
{
    m_running = false;
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->abort();
    }
    m_sleeper.wake();
}

void CommentStreamController::kick()
{
    if (m_running && !m_reply)
        m_sleeper.wake();
}

Task<bool> CommentStreamController::wait(qint64 ms)
{
    emit waiting(ms);
    co_return co_await m_sleeper.sleep(ms);
}

Task<> CommentStreamController::runLoop()
{
    quint64 run = m_run;
    qint64 retryMs = kFirstRetryMs;
    while (m_running) {
        if (run != m_run) {
            run = m_run;
            retryMs = kFirstRetryMs;
        }
        std::optional<QString> token;
        bool healthy = false;
        try {
            token = co_await m_deps.storage->getToken();
            if (token)
                healthy = co_await connectOnce(*token, run);
        } catch (const std::exception& e) {
            healthy = false;  // any failure is a failed attempt
            m_lastError = QString::fromUtf8(e.what());
        }
        if (!token && m_running) {
            co_await wait(kTokenPollMs);
            continue;
        }
        emit attemptEnded(healthy);
        if (!m_running)
            break;
        if (run != m_run)
            continue;  // stopped and started again while connected: a fresh run
        if (healthy) {
            retryMs = kFirstRetryMs;
            co_await wait(kAfterHealthyMs);
            continue;
        }
        co_await wait(retryMs);
        retryMs = std::min(retryMs * 2, kMaxRetryMs);
    }
    m_loopActive = false;
}

namespace {

// Fires `onSilent` once nothing was heard for `limitMs`. One timer per attempt: hearing
// something only notes the time, and the timer checks it when it runs out.
class SilenceWatch {
public:
    SilenceWatch(Clock& clock, qint64 limitMs, std::function<void()> onSilent)
        : m_clock(clock)
        , m_limitMs(limitMs)
        , m_onSilent(std::move(onSilent))
        , m_lastHeard(clock.nowMs())
    {
        schedule(limitMs);
    }
    ~SilenceWatch()
    {
        // The attempt may unwind after its clock has gone (a cancelled coroutine).
        if (m_timer)
            m_clock.cancel(m_timer);
    }
    SilenceWatch(const SilenceWatch&) = delete;
    SilenceWatch& operator=(const SilenceWatch&) = delete;

    void heard()
    {
        if (const Clock* clock = m_clock.get())
            m_lastHeard = clock->nowMs();
    }
    bool fired() const { return m_fired; }

private:
    void schedule(qint64 ms)
    {
        Clock* clock = m_clock.get();
        if (!clock)
            return;
        m_timer = clock->schedule(ms, [this, clock] {
            m_timer = 0;
            const qint64 quiet = clock->nowMs() - m_lastHeard;
            if (quiet < m_limitMs) {
                schedule(m_limitMs - quiet);
                return;
            }
            m_fired = true;
            m_onSilent();
        });
    }

    Clock::Handle m_clock;
    qint64 m_limitMs;
    std::function<void()> m_onSilent;
    qint64 m_lastHeard;
    Clock::TimerId m_timer = 0;
    bool m_fired = false;
};

// Read in pieces, so one wake-up never hands the reader more than this.
constexpr qint64 kReadPieceBytes = 16 * 1024;
// What the network layer may hold for us before it stops reading the socket.
constexpr qint64 kReplyBufferBytes = 256 * 1024;

}  // namespace

Task<bool> CommentStreamController::connectOnce(QString token, quint64 run)
{
    const QString baseUrl = m_deps.baseUrl();
    // The token only travels over HTTPS or to this computer.
    if (!ApiClient::isSafeBaseUrl(baseUrl))
        throw std::runtime_error("Refusing to send the session over an insecure connection to " + baseUrl.toStdString());
    if (!isValidBearerToken(token)) {
        // It would break the request's header lines; the session cannot be used.
        if (m_deps.onUnauthorized)
            m_deps.onUnauthorized();
        throw std::runtime_error("The stored sign-in token is not a valid bearer token");
    }
    const std::optional<QString> since = co_await m_deps.storage->getString(QString::fromLatin1(kCursorKey));
    QNetworkRequest request(commentFeedUrl(baseUrl, since));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    // A redirect could carry the token elsewhere; the feed never needs one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    ++m_attempts;
    // Closes the attempt's connection however the attempt ends, and forgets it as the attempt in
    // progress. Guarded: when the controller is destroyed mid-stream, its network manager has
    // already deleted the reply.
    struct Closer {
        QPointer<QNetworkReply> reply;
        QPointer<CommentStreamController> owner;
        QNetworkReply* get() const { return reply.data(); }
        QNetworkReply* operator->() const { return reply.data(); }
        ~Closer()
        {
            if (owner && owner->m_reply.data() == reply.data())
                owner->m_reply = nullptr;
            if (reply) {
                reply->abort();
                reply->deleteLater();
            }
        }
    } reply{m_network->get(request), this};
    reply->setReadBufferSize(kReplyBufferBytes);
    m_reply = reply.get();
    SilenceWatch silence(*m_deps.clock, kSilenceLimitMs, [r = reply.reply] {
        if (r)
            r->abort();  // ends the wait below
    });
    emit attemptStarted();

    // Wait for the response head.
    while (!reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_await DataAwaiter{{}, reply.get()};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool sawReady = false;
    if (status == 401) {
        if (m_deps.onUnauthorized)
            m_deps.onUnauthorized();
    } else if (status == 200) {
        SseReader reader;
        while (current(run)) {
            // An aborted reply is closed: nothing more to read.
            const QByteArray bytes = reply->isOpen() ? reply->read(kReadPieceBytes) : QByteArray();
            if (bytes.isEmpty()) {
                if (reply->isFinished())
                    break;
                co_await DataAwaiter{{}, reply.get()};
                continue;
            }
            silence.heard();
            for (const SseEvent& event : reader.feed(bytes)) {
                if (!current(run))
                    break;
                if (co_await handle(event, run))
                    sawReady = true;
            }
        }
    }
    if (silence.fired())
        throw std::runtime_error(QStringLiteral("The comment feed sent nothing for %1 seconds")
                                     .arg(kSilenceLimitMs / 1000)
                                     .toStdString());
    if (status == 0)
        throw std::runtime_error("The comment feed could not be reached: " + reply->errorString().toStdString());
    if (status != 200)
        throw std::runtime_error("The comment feed answered with HTTP status " + std::to_string(status));
    if (!current(run))
        co_return false;  // stopped: the outcome no longer matters
    // A cut connection (a reset, a missing last chunk) is a failure even after "ready": only a
    // stream the server ended cleanly was healthy.
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("The comment feed was cut: " + reply->errorString().toStdString());
    if (!sawReady)
        throw std::runtime_error("The comment feed ended before it was ready");
    m_lastError.clear();
    co_return true;
}

Task<bool> CommentStreamController::handle(SseEvent event, quint64 run)
{
    const bool ready = event.name == u"ready";
    const QString key = QString::fromLatin1(kCursorKey);
    try {
        if (ready || event.name == u"cursor") {
            const Json json = parseJson(event.data.toUtf8());
            if (!json.is_object())
                co_return ready;
            const auto now = json.find("now");
            if (now != json.end() && !now->is_null()) {
                if (!now->is_string())
                    co_return ready;
                if (current(run))
                    co_await m_deps.storage->setString(key, toQString(now->get<std::string>()));
            }
            co_return ready;
        }
        const CommentNotice notice = commentNoticeFromEvent(event.data);
        if (notice.ticketId && current(run))
            emit commentArrived(*notice.ticketId, notice.commentId.value_or(0));
        co_await m_deps.notify(notice.title, notice.body, notice.payload);
        // Only now: an event whose notification failed comes again after a reconnect. And only
        // while this run lasts: after a sign-out (and maybe a new sign-in) the store belongs to
        // another session, which must not inherit this cursor.
        if (notice.createdAt && current(run))
            co_await m_deps.storage->setString(key, *notice.createdAt);
    } catch (const std::exception&) {
        // One bad event is skipped; the stream goes on.
    }
    co_return ready;
}

}  // namespace corvane
