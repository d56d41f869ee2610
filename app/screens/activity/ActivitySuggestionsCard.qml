pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// Today's hours per project derived from tracked activity; one click logs them on the project.
Rectangle {
    id: card
    objectName: "suggestionsCard"
    required property ActivityViewModel vm

    height: visible ? column.implicitHeight + 32 : 0
    color: AppColors.surface
    border.color: AppColors.borderSubtle

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 10
        Row {
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.lightbulb
                size: 20
                color: "#F59E0B"
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Suggerimenti worklog · oggi"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
        Repeater {
            model: card.vm.suggestions
            Item {
                id: row
                required property int key
                required property string name
                required property string tracked
                required property string sample
                required property string hours
                required property bool busy
                width: column.width
                height: Math.max(lines.implicitHeight, accept.height) + 8
                Column {
                    id: lines
                    anchors.left: parent.left
                    anchors.right: accept.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        width: parent.width
                        text: row.name
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    AppText {
                        width: parent.width
                        text: row.tracked
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                    AppText {
                        width: parent.width
                        visible: row.sample.length > 0
                        text: row.sample
                        color: AppColors.textHint
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
                AppPrimaryButton {
                    id: accept
                    objectName: "acceptSuggestion:" + row.key
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    label: "+ " + row.hours + "h"
                    loading: row.busy
                    onPressed: card.vm.accept(row.key)
                }
            }
        }
    }
}
