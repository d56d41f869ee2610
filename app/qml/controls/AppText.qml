import QtQuick
import Corvane

// Text in the theme's type family and white by default.
Text {
    color: AppColors.text
    font.family: AppRoot.family
    font.pixelSize: 14
}
