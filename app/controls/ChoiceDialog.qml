import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A simple choice: the title and one entry per option ({value, label}), the current one in the
// accent. Choosing answers its value; dismissing answers null. The arrow keys and Return choose
// by keyboard.
AppDialog {
    id: dialog
    property var options: []
    property string current
    property var reply: null
    signal answered(var value)

    objectName: "choiceDialog"
    fitWidth: 320
    padding: 0
    topPadding: 0
    bottomPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: reply = null
    onOpened: list.forceActiveFocus()
    onClosed: answered(reply)

    function choose(value) {
        dialog.reply = value;
        dialog.close();
    }

    contentItem: ListView {
        id: list
        implicitHeight: contentHeight
        interactive: false
        model: dialog.options
        currentIndex: Math.max(0, dialog.options.findIndex(o => o.value === dialog.current))
        keyNavigationEnabled: true
        Keys.onReturnPressed: dialog.choose(dialog.options[currentIndex].value)
        delegate: Rectangle {
            id: entry
            required property int index
            required property var modelData
            readonly property bool isCurrent: modelData.value === dialog.current
            objectName: "choice:" + modelData.value
            width: ListView.view.width
            height: 44
            color: mouse.containsMouse || (list.activeFocus && ListView.isCurrentItem) ? AppColors.surfaceHover : "transparent"
            AppText {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.label
                color: entry.isCurrent ? AppColors.primary : AppColors.text
                font.pixelSize: 14
                font.weight: entry.isCurrent ? Font.DemiBold : Font.Normal
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dialog.choose(entry.modelData.value)
            }
        }
    }
}
