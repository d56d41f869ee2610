#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test: a real dbus-daemon, stopped with the object.
class SessionBus {
public:
    SessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
        if (m_daemon.waitForStarted(10000) && m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~SessionBus()
    {
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    bool ok() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // A separate client connection (each one is its own peer on the bus).
    QDBusConnection connect(const QString& name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    // A connection of its own on which `server` answers as the desktop's notification server;
    // an unconnected one when the bus refuses it.
    QDBusConnection serveNotifications(QObject* server)
    {
        QDBusConnection conn = connect(QStringLiteral("notification-daemon"));
        if (!conn.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server, QDBusConnection::ExportAllSlots)
            || !conn.registerService(QStringLiteral("org.freedesktop.Notifications")))
            return QDBusConnection(QString());
        return conn;
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
