import QtQuick
import Corvane.Core
import Corvane.Controls

// The filled accent button. Inactive while loading or when `actionEnabled` is off.
Item {
    id: button
    property string label
    property bool loading: false
    property bool actionEnabled: true
    readonly property bool active: !loading && actionEnabled
    signal pressed()

    implicitHeight: 44
    implicitWidth: Math.max(caption.implicitWidth + 44, 44)
    scale: mouse.pressed && active ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        color: AppColors.primary
        opacity: button.active ? 1 : 0.35
    }
    AppText {
        id: caption
        anchors.centerIn: parent
        visible: !button.loading
        text: button.label
        color: AppColors.onPrimary
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
    Spinner {
        anchors.centerIn: parent
        visible: button.loading
        width: 18
        height: 18
        stroke: 2
        color: AppColors.onPrimary
    }
    MouseArea {
        id: mouse
        objectName: "primaryButtonArea"
        anchors.fill: parent
        enabled: button.active
        cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.pressed()
    }
}
