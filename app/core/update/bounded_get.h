#pragma once

#include "async/task.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace corvane::update {

// How a bounded GET ended.
struct BoundedGetResult {
    std::optional<int> status;  // none: no HTTP answer
    qint64 received = 0;  // body bytes handed to the sink
    bool timedOut = false;
    bool tooLarge = false;  // the body (or its announced length) passed maxBytes
    bool sinkFailed = false;
    QString transportError;  // the network layer's text when the transfer failed
};

// GETs `url` for the updater: HTTPS, or plain HTTP to this computer only (refused with
// NetworkError before anything is sent); redirects followed only within the same origin; the whole
// transfer bounded by `timeout`; the body handed to `sink` as it arrives and the transfer aborted
// once it would pass `maxBytes`. A body is only passed on while the status is 200. The sink
// returns false when it cannot take the bytes, which aborts too.
Task<BoundedGetResult> boundedGet(QNetworkAccessManager& network, QUrl url, std::chrono::milliseconds timeout,
                                  qint64 maxBytes, std::function<bool(const QByteArray&)> sink);

}  // namespace corvane::update
