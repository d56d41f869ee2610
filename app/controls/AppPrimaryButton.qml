import QtQuick
import Corvane.Core
import Corvane.Controls

// The filled accent button, optionally with a leading icon. Inactive while loading or when
// `actionEnabled` is off; while loading a spinner stands in for the icon (or for the label when
// there is no `loadingLabel`).
Item {
    id: button
    property string label
    property string glyph
    property string loadingLabel
    property bool loading: false
    property bool actionEnabled: true
    readonly property bool active: !loading && actionEnabled
    signal pressed()

    // Reached with Tab; Space and Return press it.
    activeFocusOnTab: true
    Keys.onSpacePressed: if (button.active) button.pressed()
    Keys.onReturnPressed: if (button.active) button.pressed()
    Keys.onEnterPressed: if (button.active) button.pressed()

    implicitHeight: 44
    implicitWidth: Math.max(content.implicitWidth + 44, 44)
    scale: mouse.pressed && active ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        color: AppColors.primary
        opacity: button.active ? 1 : 0.35
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        readonly property bool spinnerAlone: button.loading && button.loadingLabel.length === 0
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.loading
            width: 18
            height: 18
            stroke: 2
            color: AppColors.onPrimary
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.loading && button.glyph.length > 0
            glyph: button.glyph
            size: 18
            color: AppColors.onPrimary
        }
        AppText {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.spinnerAlone
            text: button.loading ? button.loadingLabel : button.label
            color: AppColors.onPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    FocusRing {}
    MouseArea {
        id: mouse
        objectName: "primaryButtonArea"
        anchors.fill: parent
        enabled: button.active
        cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.pressed()
    }
}
