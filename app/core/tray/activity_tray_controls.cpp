/*
 * Connects the tray to the activity sync controller: commands pass straight through, and two of
 * its signals come out as the single stateChanged. The controller is held by reference and must
 * outlive this object.
 */
#include "activity_tray_controls.h"

#include "activity/activity_sync_controller.h"
#include "update/update_provider.h"

namespace corvane {

ActivityTrayControls::ActivityTrayControls(ActivitySyncController& controller, QObject* parent)
    : TrayControls(parent)
    , m_controller(controller)
{
    connect(&controller, &ActivitySyncController::stateChanged, this, &TrayControls::stateChanged);
    connect(&controller, &ActivitySyncController::pausedChanged, this, &TrayControls::stateChanged);
}

bool ActivityTrayControls::paused() const
{
    return m_controller.paused();
}

void ActivityTrayControls::toggle()
{
    m_controller.requestToggle();
}

void ActivityTrayControls::syncNow()
{
    m_controller.requestSync();
}

void ActivityTrayControls::launchWatcher()
{
    m_controller.requestLaunch();
}

void ActivityTrayControls::checkForUpdates()
{
    // Nothing comes back through this call; it only marks the provider's present value as
    // outdated.
    updateAvailableProvider().invalidate();
}

}  // namespace corvane
