#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <deque>

#include <sys/socket.h>

// A loopback HTTP server for long-lived responses. Each request takes the next scripted answer
// (or 500 when none is left); an answer may stay open so the test can write more later, be cut
// without its last chunk, or go on for ever.
class StreamServer : public QObject {
public:
    enum class End {
        Finish,  // the last chunk, then close: a clean end
        KeepOpen,  // the test writes more or closes later
        Cut,  // closed without the last chunk: a broken transfer
        Reset,  // the connection is reset
        Endless,  // filler bytes without a line end, written as fast as the client reads
    };
    struct Answer {
        int status = 200;
        QByteArray body;  // written at once
        End end = End::Finish;
    };
    // An endless answer stops by itself after this much.
    static constexpr qint64 kEndlessBound = 256LL * 1024 * 1024;
    struct Request {
        QByteArray method, target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [k, v] : headers)
                if (k.compare(name, Qt::CaseInsensitive) == 0)
                    return v;
            return {};
        }
    };

    StreamServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        });
    }

    ~StreamServer() override
    {
        // The sockets go with the listening server, after this object's members: they must not
        // call back into it on their way out.
        for (QTcpSocket* s : m_server.findChildren<QTcpSocket*>()) {
            s->disconnect(this);
            s->abort();
        }
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void script(Answer a) { m_answers.push_back(std::move(a)); }
    const QList<Request>& requests() const { return m_requests; }
    // Sockets still open (answers with keepOpen whose client has not gone).
    int openStreams() const
    {
        int n = 0;
        for (const auto& s : m_open)
            n += (s && s->state() == QAbstractSocket::ConnectedState) ? 1 : 0;
        return n;
    }
    // Writes more body to the most recent open stream.
    void send(const QByteArray& bytes)
    {
        if (auto s = latest())
            writeChunk(s, bytes);
    }
    // Bytes of filler written by endless answers so far.
    qint64 fillerSent() const { return m_fillerSent; }
    void closeLatest()
    {
        if (auto s = latest()) {
            s->write("0\r\n\r\n");
            s->disconnectFromHost();
        }
    }

private:
    QTcpSocket* latest() const
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            if (*it && (*it)->state() == QAbstractSocket::ConnectedState)
                return *it;
        return nullptr;
    }

    static void writeChunk(QTcpSocket* s, const QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return;
        s->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        s->flush();
    }

    void onData(QTcpSocket* s)
    {
        QByteArray& buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        buffer.clear();
        m_requests.append(r);
        Answer a = m_answers.empty() ? Answer{500, "{\"error\":\"unscripted\"}", End::Finish} : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        const QByteArray type = a.status == 200 ? "text/event-stream" : "application/json";
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + type
                 + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        writeChunk(s, a.body);
        switch (a.end) {
        case End::KeepOpen:
            m_open.append(s);
            break;
        case End::Cut:
            s->flush();
            s->disconnectFromHost();
            break;
        case End::Reset: {
            s->flush();
            const linger hard{1, 0};  // closing sends a reset instead of an orderly end
            ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            s->abort();
            break;
        }
        case End::Endless:
            m_open.append(s);
            connect(s, &QTcpSocket::bytesWritten, this, [this, s] { fill(s); });
            fill(s);
            break;
        case End::Finish:
            s->write("0\r\n\r\n");
            s->disconnectFromHost();
            break;
        }
    }

    // Keeps a little filler queued; more goes out only as the client takes it.
    void fill(QTcpSocket* s)
    {
        static const QByteArray piece(64 * 1024, 'x');
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 2 * piece.size()
               && m_fillerSent < kEndlessBound) {
            writeChunk(s, piece);
            m_fillerSent += piece.size();
        }
        if (m_fillerSent >= kEndlessBound)
            s->disconnectFromHost();
    }

    QTcpServer m_server;
    std::deque<Answer> m_answers;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_open;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    qint64 m_fillerSent = 0;
};
