import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A multi-line input in the application's input style; `edited` reports what the user typed.
TextArea {
    id: area
    // Tab moves on to the next control, as from any other field.
    Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    signal edited(string value)

    wrapMode: TextEdit.Wrap
    color: AppColors.text
    font.pixelSize: 14
    font.family: AppTheme.family
    padding: 12
    selectByMouse: true
    inputMethodHints: Qt.ImhMultiLine
    onTextChanged: if (activeFocus) edited(text)
    background: AppInputDecoration {
        focused: area.activeFocus
        multiLine: true
        showHint: false
    }
}
