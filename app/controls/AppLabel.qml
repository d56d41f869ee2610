import QtQuick
import Corvane.Core
import Corvane.Controls

// A field label above an input.
AppText {
    color: AppColors.textLabel
    font.pixelSize: 12
    font.weight: Font.Medium
    font.letterSpacing: 0.3
}
