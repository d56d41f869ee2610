pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// A searchable list of the candidates; a tap picks that user and closes.
AppDialog {
    id: dialog
    required property CreateTicketViewModel vm
    property string picker
    readonly property var rows: visible ? vm.searchRows(picker, field.text) : []

    function pick(which, heading) {
        picker = which;
        title = heading;
        field.text = "";
        open();
        field.forceActiveFocus();
    }

    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(560, parent ? parent.height * 0.7 : 560)

    contentItem: Column {
        spacing: 10
        AppTextField {
            id: field
            objectName: "userSearchField"
            width: parent.width
            prefixGlyph: Icons.search
            hint: "Search by name or email"
            focus: true
        }
        AppText {
            visible: dialog.rows.length === 0
            text: "No users found"
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
        ListView {
            id: list
            objectName: "userSearchList"
            width: parent.width
            height: dialog.availableHeight - field.height - 10
            clip: true
            model: dialog.rows
            delegate: Rectangle {
                id: entry
                required property var modelData
                objectName: "user:" + modelData.id
                width: list.width
                height: 52
                color: entryMouse.containsMouse ? AppColors.surfaceHover : "transparent"
                Column {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 50
                    AppText {
                        width: parent.width
                        text: entry.modelData.title
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    AppText {
                        width: parent.width
                        text: entry.modelData.email
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
                AppIcon {
                    visible: entry.modelData.current
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.check
                    size: 18
                    color: AppColors.primary
                }
                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        dialog.vm.pick(dialog.picker, entry.modelData.id);
                        dialog.close();
                    }
                }
            }
        }
    }
}
