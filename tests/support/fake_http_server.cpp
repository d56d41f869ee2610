/*
 * Accepts loopback connections, collects bytes until a request is complete, records it, and
 * answers with a response chosen from the routes, the script or the default. Everything runs on
 * the event loop of the server's thread, so nothing is accepted or answered while a test blocks
 * that loop. Each connection carries one request and is closed after its answer.
 */
#include "fake_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    // Any other status still gets a non-empty phrase, so the status line keeps its usual three
    // parts.
    default: return "Status";
    }
}

}  // namespace

FakeResponse FakeResponse::json(int status, QByteArray body)
{
    FakeResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeResponse FakeResponse::withHeader(int status, QByteArray body, QByteArray name, QByteArray value)
{
    FakeResponse r = json(status, std::move(body));
    r.headers.append({std::move(name), std::move(value)});
    return r;
}

FakeResponse FakeResponse::reset()
{
    FakeResponse r;
    r.kind = Kind::Reset;
    return r;
}

// The status and full body are kept; only the sending step cuts it. For example, a 10-byte body
// with sentBytes 4 announces a length of 10 and delivers 4 bytes.
FakeResponse FakeResponse::partial(int status, QByteArray body, qsizetype sentBytes)
{
    FakeResponse r = json(status, std::move(body));
    r.kind = Kind::Partial;
    r.partialBytes = sentBytes;
    return r;
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first match wins when a header is repeated. An absent header and one with an empty value
// both give an empty result; hasHeader tells them apart.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FakeHttpServer::FakeHttpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 asks the system for a free port, which port() reports afterwards. Failure aborts the
    // whole test program.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("fake server: cannot listen on 127.0.0.1");
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is drained.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            // The socket is still running its own code when it emits this signal, so deletion
            // waits for the event loop.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

FakeHttpServer::~FakeHttpServer() = default;

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FakeHttpServer::enqueue(FakeResponse response)
{
    m_script.append(std::move(response));
}

void FakeHttpServer::onReadyRead(QTcpSocket* socket)
{
    // Everything received so far is kept on the socket until a whole request is there.
    QByteArray buffered = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffered);
    const qsizetype headEnd = buffered.indexOf("\r\n\r\n");
    // The head is incomplete, so the next readyRead starts parsing again from the kept bytes.
    if (headEnd < 0)
        return;
    const QList<QByteArray> lines = buffered.left(headEnd).split('\n');
    RecordedRequest request;
    // value() gives an empty array for a missing part, so a malformed request line can't index out
    // of range. "GET /a?x=1 HTTP/1.1" gives method GET, path "/a" and query "x=1".
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The 4 is the blank-line separator. With headEnd 100 and a length of 20, parsing waits for
    // 124 bytes. Nothing has been recorded yet, so returning here can't add a request twice.
    if (buffered.size() < headEnd + 4 + length)
        return;
    request.body = buffered.mid(headEnd + 4, length);
    // Emptied so that later bytes on this socket don't replay the same request.
    socket->setProperty("buffer", QByteArray());
    m_requests.append(request);
    const RecordedRequest& last = m_requests.constLast();
    const auto routed = m_routes.constFind(last.method + ' ' + last.path);
    // A route match leaves the script untouched; only an unrouted request takes the next entry.
    // The response is copied here, before the signal, so slots that change the script, routes or
    // recorded requests can't alter this answer.
    const FakeResponse response = routed != m_routes.cend() ? *routed
                                  : m_script.isEmpty()      ? m_default
                                                            : m_script.takeFirst();
    emit requestReceived();
    if (response.delayMs > 0) {
        // The client may hang up during the delay and the socket be deleted, hence the guarded
        // pointer. Using the server as context drops the timer if the server goes first.
        QTimer::singleShot(response.delayMs, this, [this, guard = QPointer<QTcpSocket>(socket), response] {
            if (guard)
                respond(guard, response);
        });
    } else {
        respond(socket, response);
    }
}

void FakeHttpServer::respond(QTcpSocket* socket, const FakeResponse& response)
{
    if (response.kind == FakeResponse::Kind::Reset) {
        // Linger 0: closing sends a reset instead of an orderly end.
        const linger hard{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        // The option must be set before this call, which closes the descriptor at once.
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    // Scripted headers go out as given, and the defaults below fill in only what they left out.
    bool typed = false;
    bool sized = false;  // a scripted length may announce more than the body holds
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
        typed = typed || name.compare("content-type", Qt::CaseInsensitive) == 0;
        sized = sized || name.compare("content-length", Qt::CaseInsensitive) == 0;
    }
    if (!typed)
        out += "Content-Type: application/json\r\n";
    if (!sized)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.kind == FakeResponse::Kind::Partial ? response.body.left(response.partialBytes) : response.body;
    socket->write(out);
    // Closing waits until the written bytes have been sent, unlike the abort used for a reset.
    socket->disconnectFromHost();
}
