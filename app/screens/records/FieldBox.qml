import QtQuick
import Corvane.Core
import Corvane.Controls

// The frame of one form field: an optional section heading, the label, the input, then the
// field's message (red) or its helper line (muted).
Column {
    id: box
    required property string label
    required property string section
    required property string error
    required property string helper
    required property bool shown
    required property bool half
    property bool showLabel: true
    default property alias content: slot.data

    width: parent ? parent.width : 300
    spacing: 4
    visible: shown

    AppText {
        visible: box.section.length > 0
        topPadding: 4
        bottomPadding: 4
        text: box.section
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    AppLabel {
        visible: box.showLabel && box.label.length > 0
        text: box.label
    }
    Item {
        id: slot
        width: parent.width
        height: childrenRect.height
    }
    AppText {
        objectName: "fieldError"
        visible: box.error.length > 0
        width: parent.width
        text: box.error
        color: AppColors.redAccent
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    AppText {
        visible: box.error.length === 0 && box.helper.length > 0
        width: parent.width
        text: box.helper
        color: AppColors.textSecondary
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
