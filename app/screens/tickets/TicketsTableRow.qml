import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Tickets

// One ticket of the table: title and meta line, inline status and priority, tenant, and the
// delete button that only a hovered row offers. A selected row is tinted with a bar at its edge.
Rectangle {
    id: row
    // Delegate roles of the ticket rows.
    required property double key
    required property int index
    required property string title
    required property string meta
    required property string status
    required property string priority
    required property string tenant
    // Someone else commented since the ticket was last opened.
    required property bool newActivity
    required property bool selected
    property bool last: false
    property bool showTenant: false
    property var statusValues: []
    property var priorityValues: []
    readonly property bool hovered: hover.hovered
    // A click outside the row's controls, with the keyboard modifiers held.
    signal tapped(int modifiers)
    signal statusChosen(string value)
    signal priorityChosen(string value)
    signal deleteRequested()

    height: 64
    color: selected ? AppColors.alpha(AppColors.primary, hovered ? 0.14 : 0.10)
                    : hovered ? AppColors.surfaceHover : "transparent"

    // Rows fade in one after the other, hidden until their turn.
    SequentialAnimation on opacity {
        running: true
        PropertyAction { value: 0 }
        PauseAnimation { duration: 18 * Math.max(0, row.index) }  // -1 while a removed row goes
        NumberAnimation { from: 0; to: 1; duration: 200 }
    }

    HoverHandler { id: hover }
    MouseArea {
        objectName: "rowArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: event => row.tapped(event.modifiers)
    }
    Rectangle {
        objectName: "selectedMark"
        visible: row.selected
        width: 3
        height: parent.height
        color: AppColors.primary
    }

    Row {
        anchors.fill: parent
        Column {
            width: row.width - 150 - 132 - (row.showTenant ? 180 : 0) - 44
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            rightPadding: 12
            spacing: 4
            Row {
                width: parent.width - 28
                spacing: 8
                Rectangle {
                    objectName: "newActivityDot"
                    visible: row.newActivity
                    width: 8
                    height: 8
                    radius: 4
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppColors.primary
                }
                AppText {
                    objectName: "rowTitle"
                    width: parent.width - (row.newActivity ? 16 : 0)
                    text: row.title
                    font.pixelSize: 14
                    font.weight: row.newActivity ? Font.Bold : Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppText {
                width: parent.width - 28
                text: row.meta
                color: AppColors.textSecondary
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        Item {
            width: 150
            height: row.height
            TicketsInlineSelect {
                objectName: "statusCell"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                kind: "status"
                value: row.status
                values: row.statusValues
                onChosen: value => row.statusChosen(value)
            }
        }
        Item {
            width: 132
            height: row.height
            TicketsInlineSelect {
                objectName: "priorityCell"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                kind: "priority"
                value: row.priority
                values: row.priorityValues
                onChosen: value => row.priorityChosen(value)
            }
        }
        AppText {
            visible: row.showTenant
            width: 180
            height: row.height
            leftPadding: 16
            rightPadding: 8
            verticalAlignment: Text.AlignVCenter
            text: row.tenant || "-"
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        Item {
            objectName: "deleteCell"
            width: 44
            height: row.height
            opacity: row.hovered ? 1 : 0
            enabled: row.hovered
            Behavior on opacity { NumberAnimation { duration: 120 } }
            AppIcon {
                anchors.centerIn: parent
                glyph: Icons.deleteForever
                size: 18
                color: AppColors.error
            }
            MouseArea {
                id: deleteMouse
                objectName: "deleteButton"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: row.deleteRequested()
            }
            HoverToolTip {
                shown: deleteMouse.containsMouse
                text: "Elimina"
            }
        }
    }
    Rectangle {
        visible: !row.last
        width: parent.width
        height: 1
        anchors.bottom: parent.bottom
        color: AppColors.border
    }
}
