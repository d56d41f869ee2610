#include "status_notifier_tray_view.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace corvane {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
constexpr uint kPrimaryOwner = 1;
constexpr uint kDoNotQueue = 4;

// Runs `done` with the reply once it comes, on the receiver's thread, without waiting for it.
template <typename Done>
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* receiver, Done done)
{
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call), receiver);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, receiver, [pending, done] {
        pending->deleteLater();
        done(pending->reply());
    });
}

}  // namespace

StatusNotifierTrayView::StatusNotifierTrayView(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_serviceName(QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()))
    , m_item(QDBusObjectPath(kMenuPath))
    , m_watcher(kWatcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_menu, &DBusMenu::itemClicked, this, [this](const QString& key) {
        if (m_onItem)
            m_onItem(key);
    });
    // A panel that starts after the item, or restarts, learns of it again.
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                m_watcherOwner = newOwner;
                setRegistered(false);
                if (!newOwner.isEmpty() && m_nameOwned)
                    registerWithWatcher();
            });
}

StatusNotifierTrayView::~StatusNotifierTrayView()
{
    if (!m_started)
        return;
    m_bus.unregisterObject(kItemPath);
    m_bus.unregisterObject(kMenuPath);
    if (m_nameOwned) {
        // Sent without waiting for the answer: the panel drops the item when the name goes.
        QDBusMessage release = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("ReleaseName"));
        release << m_serviceName;
        m_bus.send(release);
    }
}

void StatusNotifierTrayView::show(const QString& toolTip, std::function<void(const QString& key)> onItem)
{
    m_onItem = std::move(onItem);
    // Drawn from a vector image, so it is sharp at whatever size the panel asks for; the light
    // rim keeps the dark tile readable on dark panels.
    m_item.setIcon(QIcon(QStringLiteral(":/qt/qml/Corvane/resources/tray/tray_icon.svg")));
    m_item.setToolTip(toolTip);
    if (m_started || !m_bus.isConnected())
        return;
    m_started = true;
    if (!m_bus.registerObject(kItemPath, &m_item,
                              QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots |
                                  QDBusConnection::ExportAllSignals) ||
        !m_bus.registerObject(kMenuPath, &m_menu,
                              QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots |
                                  QDBusConnection::ExportScriptableSignals)) {
        qWarning("tray: the icon's objects could not be put on the session bus");
        return;
    }
    requestName();
}

void StatusNotifierTrayView::setMenu(const QList<TrayMenuItem>& items)
{
    m_menu.setItems(items);
}

void StatusNotifierTrayView::requestName()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    call << m_serviceName << kDoNotQueue;
    whenAnswered(m_bus, call, this, [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().value(0).toUInt() != kPrimaryOwner) {
            qWarning("tray: the bus name %s is taken", qPrintable(m_serviceName));
            return;
        }
        m_nameOwned = true;
        registerWithWatcher();
    });
}

void StatusNotifierTrayView::registerWithWatcher()
{
    if (m_registering) {
        m_registerAgain = true;
        return;
    }
    m_registering = true;
    m_registerAgain = false;
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                       kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // No watcher (no panel with a status area): the call fails and the item waits for one.
    whenAnswered(m_bus, call, this, [this](const QDBusMessage& reply) {
        m_registering = false;
        const bool registered = reply.type() == QDBusMessage::ReplyMessage;
        setRegistered(registered);
        // A watcher came while the call was out: once more, unless that one answered.
        if (m_registerAgain && !m_watcherOwner.isEmpty() && (!registered || reply.service() != m_watcherOwner))
            registerWithWatcher();
        m_registerAgain = false;
    });
}

void StatusNotifierTrayView::setRegistered(bool registered)
{
    if (m_registered == registered)
        return;
    m_registered = registered;
    emit shownChanged(registered);
}

}  // namespace corvane
