import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Login

// Asks for the code that was mailed.
Column {
    id: step
    required property LoginViewModel model
    spacing: 8

    AppText {
        text: "Check your email"
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    AppText {
        width: parent.width
        textFormat: Text.StyledText
        text: "We sent a 6-digit code to <b>" + step.model.sentToHtml + "</b>"
        color: AppColors.textSecondary
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 8 }
    AppLabel { text: "6-digit code" }
    AppTextField {
        id: field
        objectName: "codeField"
        width: parent.width
        hint: "000000"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        text: step.model.code
        onTextEdited: step.model.code = text
        onSubmitted: step.model.verifyCode()
        focus: step.visible
    }
    AppTextButton {
        objectName: "backButton"
        label: "Use a different email"
        glyph: Icons.arrowBack
        tone: AppColors.textSecondary
        onPressed: step.model.back()
    }
    AppPrimaryButton {
        objectName: "signInButton"
        width: parent.width
        label: "Sign in"
        loading: step.model.busy
        onPressed: step.model.verifyCode()
    }
}
