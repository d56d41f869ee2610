import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A compact filter menu of a record list: an icon, the chosen entry (or the leading "all" one)
// and an arrow; outlined in the accent while something is chosen.
Item {
    id: control
    required property FilterChoice filter
    property string glyph: Icons.business
    property string tooltip: "Filter by tenant"
    property int maxWidth: 160

    objectName: "filterMenu"
    implicitHeight: 44
    implicitWidth: Math.min(maxWidth, row.implicitWidth + 24)

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : AppColors.inputFill
        border.width: 1
        border.color: control.filter.chosen ? AppColors.primary : AppColors.border
    }
    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        AppIcon {
            glyph: control.glyph
            size: 18
            color: control.filter.chosen ? AppColors.primary : AppColors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            objectName: "filterMenuLabel"
            width: Math.min(implicitWidth, control.maxWidth - 24 - 18 - 18 - 12)
            text: control.filter.label
            elide: Text.ElideRight
            font.pixelSize: 13
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            glyph: Icons.arrowDropDown
            size: 18
            color: AppColors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.popup(0, control.height + 2)
    }
    AppToolTip {
        visible: mouse.containsMouse && !menu.visible
        text: control.tooltip
    }
    AppMenu {
        id: menu
        objectName: "filterMenuEntries"
        Instantiator {
            model: control.filter.options
            delegate: MenuItem {
                id: entry
                required property int index
                required property string label
                objectName: "filterEntry:" + index
                text: label
                contentItem: AppText {
                    text: entry.text
                    color: entry.index === control.filter.index ? AppColors.primaryLight : AppColors.text
                    font.pixelSize: 13
                    leftPadding: 8
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    color: entry.highlighted ? AppColors.surfaceHover : "transparent"
                }
                onTriggered: control.filter.choose(index)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
