import QtQuick
import Corvane.Core
import Corvane.Controls

// One project of the list: a folder badge, the name, members, logs and budget, the manager, and
// a chevron; a tap anywhere opens the project.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string members
    required property string logs
    required property string budget
    required property string manager
    signal opened()

    objectName: "projectCard:" + key
    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
    color: mouse.containsMouse ? AppColors.surfaceHover : AppColors.surface
    border.width: 1
    border.color: AppColors.border

    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        color: AppColors.alpha(AppColors.primary, 0.12)
        AppIcon {
            anchors.centerIn: parent
            glyph: Icons.folder
            size: 20
            color: AppColors.primary
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 14
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AppText {
            width: parent.width
            text: card.name
            font.pixelSize: 15
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Flow {
            width: parent.width
            spacing: 12
            component Fact: Row {
                id: fact
                property string glyph
                property string text
                spacing: 4
                AppIcon {
                    visible: fact.glyph.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: fact.glyph
                    size: 14
                    color: AppColors.textSecondary
                }
                AppText {
                    text: fact.text
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
            }
            Fact { glyph: Icons.people; text: card.members }
            Fact { glyph: Icons.schedule; text: card.logs }
            Fact { visible: card.budget.length > 0; text: card.budget }
        }
        AppText {
            visible: card.manager.length > 0
            width: parent.width
            text: card.manager
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }
    AppIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.chevronRight
        size: 22
        color: AppColors.textSecondary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.opened()
    }
}
