import QtQuick
import Corvane.Core

// One glyph of the Material Icons font.
Text {
    property string glyph
    property real size: 20

    text: glyph
    color: AppColors.text
    font.family: AppTheme.iconFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
}
