import QtQuick
import Corvane.Core
import Corvane.Controls

// Text in the theme's type family and white by default.
Text {
    color: AppColors.text
    font.family: AppTheme.family
    font.pixelSize: 14
}
