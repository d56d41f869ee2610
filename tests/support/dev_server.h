#pragma once

// The real corvane-server on a free loopback port with a fresh, seeded data folder.

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

class DevServer {
public:
    DevServer()
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(CORVANE_SERVER_PROGRAM),
                        {QStringLiteral("--data"), m_dir.path(), QStringLiteral("--port"), QStringLiteral("0"),
                         QStringLiteral("--seed"), QStringLiteral("demo")});
        static const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
        while (m_port == 0 && m_process.waitForReadyRead(20000)) {
            while (m_process.canReadLine()) {
                const auto m = listening.match(QString::fromUtf8(m_process.readLine()));
                if (m.hasMatch())
                    m_port = m.captured(1).toInt();
            }
        }
    }
    ~DevServer()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    bool ok() const { return m_port != 0; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString dataDir() const { return m_dir.path(); }

    // The newest sign-in code mailed to `email` (the development mailer's outbox). The server
    // mails off the request path, so this waits (up to 10 s) for a message newer than those
    // that earlier calls saw.
    QString latestCode(const QString& email) const
    {
        const QDeadlineTimer deadline(10000);
        while (true) {
            int count = 0;
            QString code;
            QFile outbox(m_dir.filePath(QStringLiteral("outbox.jsonl")));
            if (outbox.open(QIODevice::ReadOnly)) {
                while (!outbox.atEnd()) {
                    const QJsonObject message = QJsonDocument::fromJson(outbox.readLine()).object();
                    // Messages from staff share the outbox; only sign-in codes count here.
                    if (message.value(QStringLiteral("to")).toString() == email
                        && message.contains(QStringLiteral("code"))) {
                        code = message.value(QStringLiteral("code")).toString();
                        ++count;
                    }
                }
            }
            if (count > m_mailsSeen.value(email) || deadline.hasExpired()) {
                m_mailsSeen[email] = count;
                return code;
            }
            QThread::msleep(5);
        }
    }

    // Every message in the outbox to `email` (any letter case), in the order written.
    QList<QJsonObject> mailTo(const QString& email) const
    {
        QList<QJsonObject> out;
        QFile outbox(m_dir.filePath(QStringLiteral("outbox.jsonl")));
        if (!outbox.open(QIODevice::ReadOnly))
            return out;
        while (!outbox.atEnd()) {
            const QJsonObject message = QJsonDocument::fromJson(outbox.readLine()).object();
            if (message.value(QStringLiteral("to")).toString().compare(email, Qt::CaseInsensitive) == 0)
                out << message;
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    mutable QHash<QString, int> m_mailsSeen;
};
