import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A one-line text input in the application's input style. Return emits `submitted`.
TextField {
    id: field
    property string hint
    property string prefixGlyph
    property bool obscureText: false
    signal submitted(string text)

    color: AppColors.text
    font.pixelSize: 14
    font.family: AppTheme.family
    echoMode: obscureText ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    selectByMouse: true
    selectionColor: AppColors.alpha(AppColors.primary, 0.35)
    selectedTextColor: AppColors.text
    placeholderText: ""
    leftPadding: prefixGlyph.length > 0 ? 40 : 12
    rightPadding: 12
    topPadding: 12
    bottomPadding: 12
    onAccepted: submitted(text)

    background: AppInputDecoration {
        implicitHeight: 44
        focused: field.activeFocus
        hint: field.hint
        showHint: field.length === 0 && field.preeditText.length === 0
        prefixGlyph: field.prefixGlyph
        textLeft: field.leftPadding
    }
}
