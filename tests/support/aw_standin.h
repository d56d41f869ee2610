/*
 * Starts a child process, reads its port from the line it prints, and then talks plain HTTP to
 * that port. The constructor blocks until the port is known or the wait gives up, so callers check
 * ok() before anything else. The insert helpers and the raw GET and POST calls all go through one
 * blocking request function, which builds its URL from the stored port. The destructor stops the
 * process.
 */
#pragma once

// The ActivityWatch stand-in (corvane-aw-standin) as a real process on a free loopback port,
// plus ActivityWatch's own insert endpoints for adding buckets and events while it runs.

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

class AwStandin {
public:
    using Json = nlohmann::ordered_json;

    // `data`: the file form of the stand-in ({"buckets": {...}}); absent starts it empty.
    explicit AwStandin(const std::optional<Json>& data = std::nullopt, QStringList extra = {})
    {
        QStringList args{QStringLiteral("--port"), QStringLiteral("0")};
        if (data) {
            const QString file = m_dir.filePath(QStringLiteral("data.json"));
            QFile out(file);
            // A failed write returns before the process starts, which leaves the port at 0 and
            // ok() false.
            if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::fromStdString(data->dump())) < 0)
                return;
            // Closing flushes the buffered JSON to disk before the child process opens the file.
            out.close();
            args << QStringLiteral("--data") << file;
        } else if (extra.isEmpty()) {
            // With no data but some extra arguments, this flag is left out and the extra arguments
            // alone decide the content.
            args << QStringLiteral("--empty");
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(CORVANE_AW_STANDIN_PROGRAM), args + extra);
        static const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
        // The 20 s limit applies to each wait for output, not to the whole start. The loop also
        // ends when the process exits early.
        while (m_port == 0 && m_process.waitForReadyRead(20000)) {
            // Reading whole lines only keeps a half-received port number from being parsed.
            while (m_process.canReadLine()) {
                const auto m = listening.match(QString::fromUtf8(m_process.readLine()));
                if (m.hasMatch())
                    m_port = m.captured(1).toInt();
            }
        }
    }
    ~AwStandin()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    bool ok() const { return m_port != 0; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // ActivityWatch's POST /api/0/buckets/<id>; true when created.
    bool createBucket(const QString& id, const QString& type, const QString& host = QStringLiteral("test-host"))
    {
        Json meta{{"type", type.toStdString()}, {"client", "corvane-test"}, {"hostname", host.toStdString()}};
        return post(QStringLiteral("/api/0/buckets/") + id, meta).first == 200;
    }
    // ActivityWatch's POST /api/0/buckets/<id>/events (one event or a list); the status.
    int insert(const QString& bucketId, const Json& events)
    {
        return post(QStringLiteral("/api/0/buckets/") + bucketId + QStringLiteral("/events"), events).first;
    }
    // A GET against the stand-in: status and parsed body (null when not JSON).
    std::pair<int, Json> get(const QString& pathAndQuery) { return request("GET", pathAndQuery, {}); }
    std::pair<int, Json> post(const QString& path, const Json& body) { return request("POST", path, body); }

private:
    std::pair<int, Json> request(const QByteArray& method, const QString& target, const Json& body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(baseUrl() + target));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = method == "GET" ? network.get(request)
                                               : network.post(request, QByteArray::fromStdString(body.dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A finished reply will not emit its signal again, so entering the loop then would hang.
        if (!reply->isFinished())
            loop.exec();
        // Without an HTTP answer, such as a refused connection, the attribute is invalid and the
        // status becomes 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // With exceptions off, a body that isn't JSON yields a discarded value, returned below as
        // null.
        const Json parsed = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return {status, parsed.is_discarded() ? Json() : parsed};
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
