pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// The state of tracking with its buttons and, while ActivityWatch is not running, how to
// install and start it.
Rectangle {
    id: card
    objectName: "syncCard"
    required property ActivityViewModel vm
    readonly property bool stacked: width < 560

    height: content.implicitHeight + 32
    color: AppColors.surface
    border.color: AppColors.borderSubtle

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: 14

        Item {
            width: content.width
            height: card.stacked ? info.height + 12 + buttons.height : Math.max(info.height, buttons.height)
            Row {
                id: info
                width: card.stacked ? parent.width : parent.width - buttons.width - 16
                spacing: 12
                Rectangle {
                    width: 40
                    height: 40
                    radius: 20
                    color: AppColors.alpha(card.vm.syncColour, 0.16)
                    AppIcon {
                        anchors.centerIn: parent
                        glyph: Icons[card.vm.syncIcon]
                        size: 22
                        color: card.vm.syncColour
                    }
                }
                Column {
                    width: info.width - 52
                    spacing: 2
                    AppText {
                        objectName: "syncTitle"
                        width: parent.width
                        text: card.vm.syncTitle
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "syncSubtitle"
                        width: parent.width
                        text: card.vm.syncSubtitle
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                }
            }
            Row {
                id: buttons
                anchors.right: card.stacked ? undefined : parent.right
                anchors.bottom: card.stacked ? parent.bottom : undefined
                anchors.verticalCenter: card.stacked ? undefined : parent.verticalCenter
                spacing: 8
                Repeater {
                    model: card.vm.syncButtons
                    Item {
                        id: slot
                        required property string label
                        required property bool emphasised
                        required property bool active
                        required property int action
                        implicitWidth: slot.emphasised ? primary.implicitWidth : outlined.implicitWidth
                        implicitHeight: 40
                        width: implicitWidth
                        height: implicitHeight
                        AppPrimaryButton {
                            id: primary
                            objectName: "syncButton:" + slot.label
                            anchors.fill: parent
                            visible: slot.emphasised
                            label: slot.label
                            actionEnabled: slot.active
                            onPressed: card.vm.press(slot.action)
                        }
                        AppOutlinedButton {
                            id: outlined
                            objectName: "syncButton:" + slot.label
                            anchors.fill: parent
                            visible: !slot.emphasised
                            enabled: slot.active
                            label: slot.label
                            onPressed: card.vm.press(slot.action)
                        }
                    }
                }
            }
        }

        // How to get ActivityWatch running on Linux.
        Column {
            objectName: "installHint"
            width: content.width
            spacing: 8
            visible: card.vm.installHint
            Rectangle {
                width: content.width
                height: 1
                color: AppColors.borderSubtle
            }
            AppText {
                text: "Come installare ActivityWatch"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Rectangle {
                width: content.width
                height: Math.max(commandText.implicitHeight + 16, copy.implicitHeight)
                color: AppColors.inputFill
                border.color: AppColors.borderSubtle
                TextEdit {
                    id: commandText
                    objectName: "installCommand"
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - copy.width - 20
                    text: card.vm.installCommand
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    color: AppColors.text
                    selectionColor: AppColors.primary
                    font.family: "monospace"
                    font.pixelSize: 12
                }
                AppTextButton {
                    id: copy
                    objectName: "copyCommand"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.contentCopy
                    label: "Copia"
                    onPressed: card.vm.copyInstallCommand()
                }
            }
            AppText {
                width: content.width
                text: card.vm.installAfterwards
                color: AppColors.textSecondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            TextEdit {
                width: content.width
                text: "Download e guida: " + card.vm.downloadPage
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: AppColors.textSecondary
                selectionColor: AppColors.primary
                font.family: AppTheme.family
                font.pixelSize: 12
            }
        }
    }
}
