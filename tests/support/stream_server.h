#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <deque>

// A loopback HTTP server for long-lived responses. Each request takes the next scripted answer
// (or 500 when none is left); an answer may stay open so the test can write more later.
class StreamServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;  // written at once
        bool keepOpen = false;
    };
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
        Answer a = m_answers.empty() ? Answer{500, "{\"error\":\"unscripted\"}", false} : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        const QByteArray type = a.status == 200 ? "text/event-stream" : "application/json";
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + type
                 + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        writeChunk(s, a.body);
        if (a.keepOpen) {
            m_open.append(s);
        } else {
            s->write("0\r\n\r\n");
            s->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    std::deque<Answer> m_answers;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_open;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
