#include "comment_stream.h"

#include "net/api_client.h"

#include "comment_notice.h"
#include "support/json.h"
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
    // A loop still finishing its wait after a stop picks up again: never two loops.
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

Task<> CommentStreamController::runLoop()
{
    qint64 retryMs = kFirstRetryMs;
    while (m_running) {
        std::optional<QString> token;
        bool healthy = false;
        try {
            token = co_await m_deps.storage->getToken();
            if (token)
                healthy = co_await connectOnce(*token);
        } catch (const std::exception&) {
            healthy = false;  // any failure is a failed attempt
        }
        if (!token && m_running) {
            co_await m_sleeper.sleep(kTokenPollMs);
            continue;
        }
        emit attemptEnded(healthy);
        if (!m_running)
            break;
        if (healthy) {
            retryMs = kFirstRetryMs;
            co_await m_sleeper.sleep(kAfterHealthyMs);
            continue;
        }
        co_await m_sleeper.sleep(retryMs);
        retryMs = std::min(retryMs * 2, kMaxRetryMs);
    }
    m_loopActive = false;
}

Task<bool> CommentStreamController::connectOnce(QString token)
{
    const QString baseUrl = m_deps.baseUrl();
    // The token only travels over HTTPS or to this computer.
    if (!ApiClient::isSafeBaseUrl(baseUrl))
        throw std::runtime_error("Refusing to send the session over an insecure connection to " + baseUrl.toStdString());
    const std::optional<QString> since = co_await m_deps.storage->getString(QString::fromLatin1(kCursorKey));
    QNetworkRequest request(commentFeedUrl(baseUrl, since));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    // A redirect could carry the token elsewhere; the feed never needs one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    ++m_attempts;
    // Closes the attempt's connection however the attempt ends. Guarded: when the controller is
    // destroyed mid-stream, its network manager has already deleted the reply.
    struct Closer {
        QPointer<QNetworkReply> reply;
        QNetworkReply* get() const { return reply.data(); }
        QNetworkReply* operator->() const { return reply.data(); }
        ~Closer()
        {
            if (reply) {
                reply->abort();
                reply->deleteLater();
            }
        }
    } reply{m_network->get(request)};
    m_reply = reply.get();
    emit attemptStarted();

    // Wait for the response head.
    while (!reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_await DataAwaiter{{}, reply.get()};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool healthy = false;
    if (status == 401) {
        if (m_deps.onUnauthorized)
            m_deps.onUnauthorized();
    } else if (status == 200) {
        SseReader reader;
        while (m_running) {
            const std::vector<SseEvent> events = reader.feed(reply->readAll());
            for (const SseEvent& event : events) {
                if (!m_running)
                    break;
                if (co_await handle(event))
                    healthy = true;
            }
            if (reply->isFinished() && reply->bytesAvailable() == 0)
                break;
            co_await DataAwaiter{{}, reply.get()};
        }
    }
    if (m_reply == reply.get())
        m_reply = nullptr;
    co_return healthy;
}

Task<bool> CommentStreamController::handle(SseEvent event)
{
    const bool ready = event.name == u"ready";
    try {
        if (ready || event.name == u"cursor") {
            const Json json = parseJson(event.data.toUtf8());
            if (!json.is_object())
                co_return ready;
            const auto now = json.find("now");
            if (now != json.end() && !now->is_null()) {
                if (!now->is_string())
                    co_return ready;
                co_await m_deps.storage->setString(QString::fromLatin1(kCursorKey), toQString(now->get<std::string>()));
            }
            co_return ready;
        }
        const CommentNotice notice = commentNoticeFromEvent(event.data);
        co_await m_deps.notify(notice.title, notice.body, notice.payload);
        // Only now: an event whose notification failed comes again after a reconnect.
        if (notice.createdAt)
            co_await m_deps.storage->setString(QString::fromLatin1(kCursorKey), *notice.createdAt);
    } catch (const std::exception&) {
        // One bad event is skipped; the stream goes on.
    }
    co_return ready;
}

}  // namespace corvane
