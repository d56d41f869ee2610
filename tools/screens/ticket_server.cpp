#include "ticket_server.h"

#include "api_client.h"
#include "auth_provider.h"
#include "await.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <nlohmann/json.hpp>

using namespace corvane;

namespace {

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

TicketServer::TicketServer()
{
    const int port = freePort();
    qputenv("CORVANE_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    qputenv("CORVANE_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral(CORVANE_SERVER_PATH),
                   {"--data", m_dir.filePath(QStringLiteral("data")), "--port", QString::number(port), "--seed", "demo"});
    if (!m_server.waitForStarted())
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(200)) {
            m_port = port;
            return;
        }
        QThread::msleep(50);
    }
}

TicketServer::~TicketServer()
{
    m_server.terminate();
    m_server.waitForFinished(3000);
}

bool TicketServer::signIn(const QString& email)
{
    try {
        runUntilDone(ApiClient::instance().requestLoginCode(email));
        QFile outbox(m_dir.filePath(QStringLiteral("data/outbox.jsonl")));
        if (!outbox.open(QIODevice::ReadOnly))
            return false;
        QString code;
        for (const QByteArray& line : outbox.readAll().split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            const auto message = nlohmann::json::parse(line.toStdString());
            if (message.value("to", std::string()) == email.toStdString())
                code = QString::fromStdString(message.value("code", std::string()));
        }
        const Json reply = runUntilDone(ApiClient::instance().verifyLoginCode(email, code));
        runUntilDone(authProvider().login(QString::fromStdString(reply["token"].get<std::string>()), reply["user"]));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
