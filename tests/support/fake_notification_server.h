#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A desktop notification server for a test bus: records what it is asked, as a desktop's
// notification daemon would receive it.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Posted {
        uint id;
        QString summary, body;
        QStringList actions;
    };
    QList<Posted> posted;
    int capabilityRequests = 0;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

public slots:
    QStringList GetCapabilities()
    {
        ++capabilityRequests;
        return capabilities;
    }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int)
    {
        const uint id = uint(posted.size() + 41);  // the server's ids differ from the client's own
        posted.append({id, summary, body, actions});
        return id;
    }
    void CloseNotification(uint) {}
    QString GetServerInformation(QString& vendor, QString& version, QString& protocol)
    {
        vendor = QStringLiteral("test"), version = QStringLiteral("1"), protocol = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
};
