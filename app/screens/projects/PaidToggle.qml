import QtQuick
import Corvane.Core
import Corvane.Controls

// The paid chip of a work log: green "Paid" with a filled check, or muted "Unpaid" with an empty
// circle; a small spinner while its change runs (taps do nothing meanwhile).
Rectangle {
    id: chip
    required property bool paid
    required property bool busy
    readonly property color tone: paid ? "#10B981" : Qt.rgba(1, 1, 1, 0.54)
    signal toggled()

    objectName: "paidToggle"
    implicitWidth: content.implicitWidth + 16
    implicitHeight: 26
    radius: 13
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Item {
            width: 14
            height: 14
            anchors.verticalCenter: parent.verticalCenter
            AppIcon {
                anchors.centerIn: parent
                visible: !chip.busy
                glyph: chip.paid ? Icons.checkCircle : Icons.radioButtonUnchecked
                size: 14
                color: chip.tone
            }
            Spinner {
                objectName: "paidBusy"
                anchors.centerIn: parent
                visible: chip.busy
                width: 12
                height: 12
                color: chip.tone
            }
        }
        AppText {
            text: chip.paid ? "Paid" : "Unpaid"
            color: chip.tone
            font.pixelSize: 12
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !chip.busy
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.toggled()
    }
    AppToolTip {
        visible: mouse.containsMouse
        text: chip.paid ? "Paid (tap to mark unpaid)" : "Unpaid (tap to mark paid)"
    }
}
