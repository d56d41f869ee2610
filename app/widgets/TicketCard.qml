import QtQuick
import Corvane

// A ticket as a card: status strip, badges and number, title, description, people, comments
// and age. Fires on release; shrinks a little while pressed.
Item {
    id: card
    property var ticket: ({})
    property int position: 0
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    signal tapped()

    function field(name, fallback) { return ticket[name] !== undefined ? ticket[name] : fallback }

    implicitHeight: body.implicitHeight + 28
    opacity: 0
    scale: pressed ? 0.985 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }

    transform: Translate { id: slide; y: 12 }
    ParallelAnimation {
        running: true
        SequentialAnimation {
            PauseAnimation { duration: 40 * card.position }
            ParallelAnimation {
                NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: slide; property: "y"; from: 12; to: 0; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: card.hovered ? AppColors.surfaceHover : AppColors.surface
        border.width: 1
        border.color: AppColors.borderSubtle
    }
    Rectangle {
        objectName: "statusStrip"
        width: 3
        height: parent.height
        color: AppColors.statusColor(card.field("status", ""))
        opacity: card.hovered ? 0.75 : 0.38
    }

    Column {
        id: body
        x: 16
        y: 14
        width: card.width - 30
        spacing: 8
        Item {
            width: parent.width
            height: 18
            Row {
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
                AppStatusBadge { status: card.field("status", "") }
                AppPriorityBadge { priority: card.field("priority", "") }
            }
            AppText {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "#" + card.field("id", "")
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
        }
        AppText {
            width: parent.width
            text: card.field("title", "")
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            visible: text.length > 0
            width: parent.width
            text: card.field("description", "")
            color: AppColors.textSecondary
            font.pixelSize: 13
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: 22
            component Chip: Row {
                property string glyph
                property string label
                spacing: 4
                AppIcon {
                    glyph: parent.glyph
                    size: 14
                    color: AppColors.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
                AppText {
                    text: parent.label
                    color: AppColors.textSecondary
                    font.pixelSize: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                Chip { glyph: "\ue7fd"; label: card.field("opener", "—") }
                Chip {
                    visible: card.field("assignee", "").length > 0
                    glyph: "\ue85e"
                    label: card.field("assignee", "")
                }
            }
            Row {
                spacing: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Chip {
                    visible: card.field("commentCount", 0) > 0
                    glyph: "\ue0cb"
                    label: card.field("commentCount", 0)
                }
                AppText {
                    text: card.field("created", "")
                    color: AppColors.textHint
                    font.pixelSize: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
