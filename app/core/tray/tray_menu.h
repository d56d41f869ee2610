#pragma once

#include <QList>
#include <QString>

namespace corvane {

// One entry of the tray menu: an action with a key, or a separator (no key, no label).
struct TrayMenuItem {
    QString key;
    QString label;
    bool separator = false;
    bool enabled = true;

    bool operator==(const TrayMenuItem&) const = default;
};

inline const QString kTrayToolTip = QStringLiteral("Corvane - Tracciamento attività");

// The nine items of the tray menu for the given pause state, in menu order.
QList<TrayMenuItem> trayMenu(bool paused);

}  // namespace corvane
