import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Login

// Asks for the work e-mail address.
Column {
    id: step
    required property LoginViewModel model
    spacing: 8

    AppText {
        text: "Sign in"
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    AppText {
        width: parent.width
        text: "Enter your work email to receive a login code"
        color: AppColors.textSecondary
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 8 }
    AppLabel { text: "Work email" }
    AppTextField {
        id: field
        objectName: "emailField"
        width: parent.width
        hint: "mario.rossi@corvane.it"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: step.model.email
        onTextEdited: step.model.email = text
        onSubmitted: step.model.requestCode()
        focus: step.visible
    }
    Item { width: 1; height: 8 }
    AppPrimaryButton {
        objectName: "sendCodeButton"
        width: parent.width
        label: "Send code"
        loading: step.model.busy
        onPressed: step.model.requestCode()
    }
}
