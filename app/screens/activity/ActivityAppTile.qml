pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// One application of the breakdown: its time and bar, the link, exclude and hide-titles
// controls, and its window titles when opened. Each tile remembers by itself whether it is open.
Column {
    id: tile
    required property ActivityViewModel vm
    required property string name
    required property string duration
    required property real fraction
    required property KeyedRowsModel titles
    property bool open: false
    readonly property bool hasTitles: titles.count > 0

    objectName: "appTile:" + name
    spacing: 4

    // A link icon that opens the keyword dialog for `keyword`.
    component LinkControl: IconButton {
        required property string keyword
        glyph: Icons.link
        tooltip: "Collega a progetto"
        size: 18
        onClicked: tile.vm.assignKeyword(keyword)
    }

    Item {
        width: tile.width
        height: 44
        MouseArea {
            anchors.fill: parent
            enabled: tile.hasTitles
            cursorShape: tile.hasTitles ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: tile.open = !tile.open
        }
        Rectangle {
            anchors.fill: parent
            color: AppColors.surfaceHover
            visible: tile.open
            opacity: 0.5
        }
        Item {
            id: marker
            width: 20
            height: parent.height - 6
            AppIcon {
                anchors.centerIn: parent
                visible: tile.hasTitles
                glyph: tile.open ? Icons.expandMore : Icons.chevronRight
                size: 18
                color: AppColors.textSecondary
            }
            AppText {
                anchors.centerIn: parent
                visible: !tile.hasTitles
                text: "-"
                color: AppColors.textSecondary
            }
        }
        AppText {
            anchors.left: marker.right
            anchors.leftMargin: 6
            anchors.right: time.left
            anchors.rightMargin: 8
            y: (parent.height - 6 - height) / 2
            text: tile.name
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        AppText {
            id: time
            anchors.right: controls.left
            anchors.rightMargin: 4
            y: (parent.height - 6 - height) / 2
            text: tile.duration
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
        Row {
            id: controls
            anchors.right: parent.right
            y: (parent.height - 6 - height) / 2
            LinkControl {
                objectName: "linkApp:" + tile.name
                keyword: tile.name
            }
            IconButton {
                objectName: "hideTitles:" + tile.name
                glyph: Icons.visibilityOff
                tooltip: "Nascondi i titoli di questa app"
                size: 18
                onClicked: tile.vm.privacy.hideTitles(tile.name)
            }
            IconButton {
                objectName: "exclude:" + tile.name
                glyph: Icons.block
                tooltip: "Escludi questa app dal tracciamento"
                size: 18
                onClicked: tile.vm.privacy.exclude(tile.name)
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: marker.width + 6
            width: parent.width - x
            height: 4
            radius: 2
            color: AppColors.alpha(AppColors.primary, 0.14)
            Rectangle {
                width: parent.width * tile.fraction
                height: parent.height
                radius: 2
                color: AppColors.primary
            }
        }
    }

    // The titles are built only while the tile is open.
    Repeater {
        model: tile.open ? tile.titles : null
        Item {
            id: titleRow
            required property string title
            required property string duration
            required property real fraction
            width: tile.width
            height: 34
            AppText {
                x: 32
                anchors.right: titleTime.left
                anchors.rightMargin: 8
                y: (parent.height - 4 - height) / 2
                text: titleRow.title.length > 0 ? titleRow.title : "(senza titolo)"
                color: titleRow.title.length > 0 ? AppColors.text : AppColors.textHint
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            AppText {
                id: titleTime
                anchors.right: titleLink.left
                anchors.rightMargin: 4
                y: (parent.height - 4 - height) / 2
                text: titleRow.duration
                color: AppColors.textSecondary
                font.pixelSize: 11
            }
            LinkControl {
                id: titleLink
                anchors.right: parent.right
                anchors.rightMargin: 54
                y: (parent.height - 4 - height) / 2
                keyword: titleRow.title
                visible: titleRow.title.length > 0
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: 32
                width: parent.width - x - 54
                height: 2
                radius: 1
                color: AppColors.alpha(AppColors.primary, 0.1)
                Rectangle {
                    width: parent.width * titleRow.fraction
                    height: parent.height
                    color: AppColors.primaryLight
                }
            }
        }
    }
}
