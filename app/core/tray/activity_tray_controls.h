#pragma once

#include "tray_service.h"

namespace corvane {

class ActivitySyncController;

// The tray's controls over the app-wide activity sync controller and update check.
class ActivityTrayControls final : public TrayControls {
    Q_OBJECT
public:
    explicit ActivityTrayControls(ActivitySyncController& controller, QObject* parent = nullptr);

    bool paused() const override;
    void toggle() override;
    void syncNow() override;
    void launchWatcher() override;
    void checkForUpdates() override;

private:
    ActivitySyncController& m_controller;
};

}  // namespace corvane
