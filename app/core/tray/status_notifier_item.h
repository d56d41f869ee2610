#pragma once

#include "dbus_tray_types.h"

#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>

namespace corvane {

// The tray icon on D-Bus (org.kde.StatusNotifierItem): what the panel shows and where it finds
// the menu. The item is a menu only: a click with any button opens it, drawn by the panel.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ emptyName)
    Q_PROPERTY(corvane::SniImageList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(corvane::SniImageList OverlayIconPixmap READ noPixmap)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(corvane::SniImageList AttentionIconPixmap READ noPixmap)
    Q_PROPERTY(QString AttentionMovieName READ emptyName)
    Q_PROPERTY(QString IconThemePath READ emptyName)
    Q_PROPERTY(corvane::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
public:
    StatusNotifierItem(QDBusObjectPath menuPath, QObject* parent = nullptr);

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& text);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const { return id(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString emptyName() const { return {}; }
    SniImageList iconPixmap() const { return m_pixmaps; }
    SniImageList noPixmap() const { return {}; }
    SniToolTip toolTip() const { return {QString(), {}, m_toolTip, QString()}; }
    bool itemIsMenu() const { return true; }
    QDBusObjectPath menu() const { return m_menuPath; }

    // The icon drawn at the sizes panels ask for.
    static SniImageList pixmapsOf(const QIcon& icon);

public slots:
    // The panel opens the menu itself (the item is a menu); these only answer the calls.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewIcon();
    void NewToolTip();
    void NewTitle();
    void NewStatus(const QString& status);

private:
    QDBusObjectPath m_menuPath;
    SniImageList m_pixmaps;
    QString m_toolTip;
};

}  // namespace corvane
