import QtQuick
import Corvane.Core
import Corvane.Controls

// The input look: filled, square, a thin border that thickens in the focus colour, a hint and
// an optional leading icon.
Rectangle {
    property bool focused: false
    property string hint
    property bool showHint: true
    property string prefixGlyph
    property real textLeft: 12
    // A field of several lines starts its text at the top; the hint sits where that text begins.
    property bool multiLine: false

    color: AppColors.inputFill
    border.width: focused ? 1.5 : 1
    border.color: focused ? AppColors.borderFocus : AppColors.border
    radius: 0

    AppIcon {
        visible: parent.prefixGlyph.length > 0
        glyph: parent.prefixGlyph
        size: 18
        color: AppColors.textSecondary
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        visible: parent.showHint && parent.hint.length > 0
        text: parent.hint
        color: AppColors.textHint
        font.pixelSize: 13
        elide: Text.ElideRight
        anchors.left: parent.left
        anchors.leftMargin: parent.textLeft
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.multiLine ? undefined : parent.verticalCenter
        anchors.top: parent.multiLine ? parent.top : undefined
        anchors.topMargin: 13
    }
}
