#pragma once

#include "activity/activity_sync_state.h"

#include <QList>
#include <QString>

namespace corvane::activity {

// What the sync card shows for a state of synchronisation.
struct SyncCard {
    enum class Tone { Grey, Primary, Green, Amber };
    enum class Action { Resume, Pause, Sync, Launch };
    struct Button {
        Action action;
        QString label;
        bool emphasised = false;
        bool enabled = true;
        friend bool operator==(const Button&, const Button&) = default;
    };

    QString title;
    QString subtitle;
    Tone tone = Tone::Amber;
    QList<Button> buttons;
    bool installHint = false;  // how to install and start ActivityWatch
};

SyncCard syncCard(const ActivitySyncState& state);

// How ActivityWatch is installed and started on Linux: its release is a zip with the launcher
// "aw-qt" inside, unpacked by the user.
struct InstallHint {
    static const QString command;  // selectable, copied by "Copia"
    static const QString afterwards;
    static const QString downloadPage;
};

}  // namespace corvane::activity
