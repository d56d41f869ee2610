import QtQuick
import Corvane.Core
import Corvane.Controls

// A ticket as a card: status strip, badges and number, title, description, people, comments
// and age. Fires on release (with the keyboard modifiers held); shrinks a little while pressed.
// A selectable card leads with a check box, for touch, where no key extends a selection.
Item {
    id: card
    // Delegate roles of the ticket rows.
    required property double key
    required property int index
    required property string title
    required property string description
    required property string status
    required property string priority
    required property string opener
    required property string assignee
    required property int commentCount
    required property string created
    // Someone else commented since the ticket was last opened.
    required property bool newActivity
    required property bool selected
    property bool selectable: false
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    signal tapped(int modifiers)
    signal toggled()

    implicitHeight: body.implicitHeight + 28
    opacity: 0
    scale: pressed ? 0.985 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }

    transform: Translate { id: slide; y: 12 }
    ParallelAnimation {
        running: true
        SequentialAnimation {
            PauseAnimation { duration: 40 * Math.max(0, card.index) }  // -1 while a removed card goes
            ParallelAnimation {
                NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: slide; property: "y"; from: 12; to: 0; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: card.selected ? AppColors.alpha(AppColors.primary, 0.10)
                             : card.hovered ? AppColors.surfaceHover : AppColors.surface
        border.width: 1
        border.color: card.selected ? AppColors.primary : AppColors.borderSubtle
    }
    Rectangle {
        objectName: "statusStrip"
        width: 3
        height: parent.height
        color: AppColors.statusColor(card.status)
        opacity: card.hovered ? 0.75 : 0.38
    }

    Column {
        id: body
        x: card.selectable ? 48 : 16
        y: 14
        width: card.width - x - 14
        spacing: 8
        Item {
            width: parent.width
            height: 18
            Row {
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
                AppStatusBadge { status: card.status }
                AppPriorityBadge { priority: card.priority }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle {
                    objectName: "newActivityDot"
                    visible: card.newActivity
                    width: 8
                    height: 8
                    radius: 4
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppColors.primary
                }
                AppText {
                    text: "#" + card.key
                    color: AppColors.textSecondary
                    font.pixelSize: 12
                }
            }
        }
        AppText {
            width: parent.width
            text: card.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            visible: text.length > 0
            width: parent.width
            text: card.description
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
                Chip { glyph: Icons.person; label: card.opener }
                Chip {
                    visible: card.assignee.length > 0
                    glyph: Icons.assignmentInd
                    label: card.assignee
                }
            }
            Row {
                spacing: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Chip {
                    visible: card.commentCount > 0
                    glyph: Icons.chatBubbleOutline
                    label: card.commentCount
                }
                AppText {
                    text: card.created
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
        onClicked: event => card.tapped(event.modifiers)
    }
    // Over the card's own area: a tap here picks the card instead of opening it.
    Item {
        objectName: "cardCheck"
        visible: card.selectable
        width: 44
        height: 48
        x: 4
        AppIcon {
            x: 8
            y: 10
            glyph: card.selected ? Icons.checkBox : Icons.checkBoxOutlineBlank
            size: 22
            color: card.selected ? AppColors.primary : AppColors.textSecondary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.toggled()
        }
    }
}
