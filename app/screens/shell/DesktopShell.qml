import QtQuick
import Corvane.Core
import Corvane.Widgets
import Corvane.Shell

// Wide windows: the sidebar, a line, and the update banner and the page below a 28-unit band
// that drags the window.
Item {
    id: layout
    property alias contentArea: content

    Row {
        anchors.fill: parent
        ShellSidebar {
            id: sidebar
            height: parent.height
        }
        Rectangle {
            width: 1
            height: parent.height
            color: AppColors.border
        }
        Item {
            width: layout.width - sidebar.width - 1
            height: parent.height
            UpdateBanner {
                id: banner
                vm: AppRoot.updateBanner
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 28
            }
            Item {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: banner.bottom
                anchors.bottom: parent.bottom
                clip: true
            }
        }
    }
    MouseArea {
        objectName: "dragArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 28
        onPressed: layout.Window.window.startSystemMove()
    }
}
