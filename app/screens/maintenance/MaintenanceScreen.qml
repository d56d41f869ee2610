import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Maintenance

// Maintenance: the tabs "Assets" and "Jobs". Both view models live as long as the screen, so the
// job filters survive switching tabs.
Rectangle {
    id: screen
    objectName: "maintenanceScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    AssetsViewModel {
        id: assets
        objectName: "assetsViewModel"
    }
    JobsViewModel {
        id: jobs
        objectName: "jobsViewModel"
    }

    TabStrip {
        id: tabs
        objectName: "maintenanceTabs"
        width: parent.width
        labels: ["Assets", "Jobs"]
    }
    AssetsTab {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tabs.current === 0
        vm: assets
    }
    Loader {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: tabs.current === 1
        visible: active
        sourceComponent: JobsTab {
            vm: jobs
        }
    }
    RecordFormHost {
        form: assets.form
        dialogName: "assetForm"
    }
    RecordFormHost {
        form: jobs.form
        dialogName: "jobForm"
    }
    RecordQuestions {
        bridge: assets.questions
    }
    RecordQuestions {
        bridge: jobs.questions
    }
}
