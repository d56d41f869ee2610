pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The users copied on the ticket, with removal and the add dropdown for those who manage them.
Column {
    id: section
    required property TicketDetailViewModel vm
    readonly property bool manage: section.vm.can.manageCc

    objectName: "ccSection"
    visible: section.vm.can.ccSection
    spacing: 8

    Row {
        spacing: 6
        AppIcon { glyph: Icons.group; size: 16; color: AppColors.textLabel }
        AppText { text: "CC"; color: AppColors.textLabel; font.pixelSize: 12; font.weight: Font.DemiBold }
    }
    AppText {
        visible: section.vm.ccUsers.count === 0
        text: "No CC users"
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    Flow {
        width: section.width
        spacing: 6
        Repeater {
            model: section.vm.ccUsers
            delegate: Rectangle {
                id: chip
                required property double key
                required property string name
                objectName: "ccChip"
                width: chipRow.width + 20
                height: 28
                color: AppColors.surface
                border.width: 1
                border.color: AppColors.border
                Row {
                    id: chipRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppText { text: chip.name; color: AppColors.text; font.pixelSize: 12 }
                    AppIcon {
                        visible: section.manage
                        glyph: Icons.close
                        size: 14
                        color: AppColors.textSecondary
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: section.vm.uncc(chip.key)
                        }
                    }
                }
            }
        }
    }
    OptionDropDown {
        id: add
        objectName: "ccAddDropdown"
        visible: section.manage && section.vm.ccOptions.count > 0
        width: Math.min(280, section.width)
        height: 36
        model: section.vm.ccOptions
        textRole: "label"
        currentIndex: -1
        displayText: "Add user to CC…"
        textColor: AppColors.textHint
        onActivated: index => {
            section.vm.chooseCc(index);
            currentIndex = -1;
        }
    }
}
