/*
 * Downloads one URL in a coroutine, passing the body to the caller's sink while it arrives and
 * keeping none of it. Signal handlers do the work during the wait and note why they stopped in a
 * result shared with the coroutine. Refused addresses throw; the other outcomes come back as
 * fields of that result.
 */
#include "bounded_get.h"

#include "async/await.h"
#include "net/api_client.h"
#include "net/api_exception.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace corvane::update {

namespace {

// When the coroutine leaves: our handlers go (they write to its sink), a reply still running is
// aborted, and the reply is deleted from the event loop.
struct ReplyGuard {
    QPointer<QNetworkReply> reply;
    QList<QMetaObject::Connection> connections;
    ~ReplyGuard()
    {
        // Disconnected before the abort, which emits signals of its own and would otherwise run
        // the handlers again.
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        if (!reply)
            return;
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
};

}  // namespace

Task<BoundedGetResult> boundedGet(QNetworkAccessManager& network, QUrl url, std::chrono::milliseconds timeout,
                                  qint64 maxBytes, std::function<bool(const QByteArray&)> sink)
{
    // The error text leaves out any user name and password in the URL.
    if (!ApiClient::isSafeBaseUrl(url.toString()))
        throw NetworkError(QStringLiteral("Indirizzo non sicuro: %1 (serve HTTPS; HTTP solo verso questo computer)")
                               .arg(url.toString(QUrl::RemoveUserInfo))
                               .toStdString());
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    ReplyGuard guard{network.get(request), {}};
    QNetworkReply* reply = guard.reply.data();
    auto result = std::make_shared<BoundedGetResult>();

    const auto status = [reply]() -> std::optional<int> {
        const QVariant value = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    };
    // Stops early when the announced length is already too big. An answer may come without a
    // length, so take() counts the bytes too.
    guard.connections << QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, result, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            result->tooLarge = true;
            reply->abort();
        }
    });
    const auto take = [reply, result, maxBytes, sink, status] {
        if (!reply->isOpen() || reply->bytesAvailable() <= 0)
            return;
        // Read even when it is then dropped, so unwanted bytes do not pile up in the reply.
        const QByteArray chunk = reply->readAll();
        // A redirect or an error page is not the body we asked for.
        if (status() != 200 || result->tooLarge || result->sinkFailed)
            return;
        // With maxBytes 100 and 90 received, a chunk of 10 is passed on, while one of 11 is
        // dropped whole and ends the transfer.
        if (chunk.size() > maxBytes - result->received) {
            result->tooLarge = true;
            reply->abort();
            return;
        }
        // Counted before the sink is called, so a chunk the sink fails on is included.
        result->received += chunk.size();
        if (!sink(chunk)) {
            result->sinkFailed = true;
            reply->abort();
        }
    };
    guard.connections << QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

    const bool inTime = co_await waitForReply(reply, timeout);
    take();  // whatever arrived with the end of the transfer
    result->timedOut = !inTime;
    result->status = status();
    // Our own abort also sets an error on the reply, so the text is kept only when neither a
    // limit, the sink nor the timeout ended the transfer.
    if (reply->error() != QNetworkReply::NoError && !result->tooLarge && !result->sinkFailed && inTime)
        result->transportError = reply->errorString();
    co_return *result;
}

}  // namespace corvane::update
