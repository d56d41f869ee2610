import QtQuick
import Corvane.Core

// Text in the theme's type family and white by default. Plain text unless a screen asks for
// styled text it writes itself: names, titles and comments come from people and the server.
Text {
    textFormat: Text.PlainText
    color: AppColors.text
    font.family: AppTheme.family
    font.pixelSize: 14
}
