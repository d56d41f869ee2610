import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Projects

// One project: the bar (refresh, edit, delete), the tabs "Overview" and "Work Logs", and the
// dialogs of both.
Rectangle {
    id: screen
    objectName: "projectDetailScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    function refresh() { bar.refresh() }

    ProjectDetailViewModel {
        id: project
        objectName: "projectDetailViewModel"
        recordId: parseInt(screen.params.id ?? "0")
    }

    DetailTopBar {
        id: bar
        width: parent.width
        vm: project
    }
    TabStrip {
        id: tabs
        objectName: "projectTabs"
        anchors.top: bar.bottom
        width: parent.width
        labels: ["Overview", "Work Logs"]
    }
    DetailBody {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        state: project.state

        ProjectOverviewTab {
            anchors.fill: parent
            visible: tabs.current === 0
            vm: project
        }
        Loader {
            anchors.fill: parent
            active: tabs.current === 1
            visible: active
            sourceComponent: ProjectWorkLogsTab {
                vm: project
            }
        }
    }

    RecordFormHost {
        form: project.form
        dialogName: "projectEditForm"
    }
    RecordFormHost {
        form: project.logForm
        dialogName: "worklogForm"
    }
    RecordQuestions {
        bridge: project.questions
    }
}
