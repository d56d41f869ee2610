import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A status or priority badge with an expand arrow; a click lists every value as its badge, and
// choosing one (the current one too) reports it.
Item {
    id: select
    property string kind: "status"
    property string value
    property var values: []
    signal chosen(string value)

    implicitWidth: content.implicitWidth + 12
    implicitHeight: 28

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.alpha(AppColors.text, 0.06) : "transparent"
        radius: 4
    }
    Row {
        id: content
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppStatusBadge {
            visible: select.kind === "status"
            status: select.value
            anchors.verticalCenter: parent.verticalCenter
        }
        AppPriorityBadge {
            visible: select.kind === "priority"
            priority: select.value
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            glyph: Icons.expandMore
            size: 16
            color: AppColors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.get().open()
    }
    // Built on first use: every row has two of these, and few are ever opened. A Loader cannot
    // build a bound component on this Qt, so the menu reaches the select unbound.
    // qmllint disable unqualified
    OnDemand {
        id: menu
        sourceComponent: Popup {
            objectName: "inlineMenu"
            y: select.height + 2
            padding: 4
            background: Item {
                implicitWidth: 170
                AppShadow {
                    anchors.fill: parent
                    elevation: AppTheme.menuElevation
                }
                Rectangle {
                    anchors.fill: parent
                    color: AppColors.surface
                    border.width: 1
                    border.color: AppColors.border
                }
            }
            contentItem: Column {
                Repeater {
                    model: select.values
                    Rectangle {
                        id: option
                        required property string modelData
                        objectName: "option:" + modelData
                        width: 162
                        height: 34
                        color: optionMouse.containsMouse ? AppColors.surfaceHover : "transparent"
                        AppStatusBadge {
                            visible: select.kind === "status"
                            x: 10
                            status: option.modelData
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppPriorityBadge {
                            visible: select.kind === "priority"
                            x: 10
                            priority: option.modelData
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MouseArea {
                            id: optionMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                (menu.item as Popup).close();
                                select.chosen(option.modelData);
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
