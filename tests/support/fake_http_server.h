#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QTcpServer;
class QTcpSocket;

// One scripted answer of FakeHttpServer.
struct FakeResponse {
    enum class Kind {
        Reply,  // status, headers and body
        Reset,  // the connection is reset without an answer
        Partial,  // announces the whole body, sends `partialBytes` of it, then closes
    };

    Kind kind = Kind::Reply;
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body = "{}";
    qsizetype partialBytes = 0;
    int delayMs = 0;

    static FakeResponse json(int status, QByteArray body);
    static FakeResponse withHeader(int status, QByteArray body, QByteArray name, QByteArray value);
    static FakeResponse reset();
    static FakeResponse partial(int status, QByteArray body, qsizetype sentBytes);
};

// What the server received.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;  // without the query
    QByteArray query;  // raw, without "?"
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;  // case-insensitive name
};

// A real HTTP/1.1 server on 127.0.0.1 and a free port, answering each request with the next
// scripted response (or the default one when the script is used up) and recording it.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    quint16 port() const;
    QString baseUrl() const;  // "http://127.0.0.1:<port>"

    void enqueue(FakeResponse response);
    void setDefault(FakeResponse response) { m_default = std::move(response); }
    // Every request to `method` and `path` (without query) gets `response`, before the script.
    void route(QByteArray method, QByteArray path, FakeResponse response)
    {
        m_routes.insert(method + ' ' + path, std::move(response));
    }
    const QList<RecordedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived();

private:
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const FakeResponse& response);

    QTcpServer* m_server;
    QList<FakeResponse> m_script;
    QHash<QByteArray, FakeResponse> m_routes;
    FakeResponse m_default;
    QList<RecordedRequest> m_requests;
};
