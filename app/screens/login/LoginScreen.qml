import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Login

// Passwordless sign-in: the e-mail step, then the code step.
Rectangle {
    id: screen
    objectName: "loginScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    LoginViewModel {
        id: vm
        objectName: "loginViewModel"
        onEntrance: entrance.restart()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            id: card
            objectName: "loginCard"
            width: Math.min(420, screen.width - 32)
            height: cardContent.height + 64
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (parent.height - height) / 2)
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border

            Column {
                id: cardContent
                x: 32
                y: 32
                width: card.width - 64
                spacing: 20

                Row {
                    spacing: 14
                    Image {
                        width: 44
                        height: 44
                        source: "qrc:/qt/qml/Corvane/resources/logos/logo-no-text.svg"
                        sourceSize.width: 88
                        sourceSize.height: 88
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText {
                            text: "Corvane"
                            font.pixelSize: 20
                            font.weight: Font.Bold
                        }
                        AppText {
                            text: "Area riservata"
                            color: AppColors.textSecondary
                            font.pixelSize: 13
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.border
                }
                LoginStepIndicator {
                    codeStep: vm.codeStep
                }
                Item {
                    id: stepHost
                    width: parent.width
                    height: vm.codeStep ? codeStep.implicitHeight : emailStep.implicitHeight

                    Item {
                        id: stepContent
                        width: parent.width
                        height: parent.height
                        LoginEmailStep {
                            id: emailStep
                            visible: !vm.codeStep
                            width: parent.width
                            model: vm
                        }
                        LoginCodeStep {
                            id: codeStep
                            visible: vm.codeStep
                            width: parent.width
                            model: vm
                        }
                    }
                    ParallelAnimation {
                        id: entrance
                        NumberAnimation { target: stepContent; property: "x"; from: 40; to: 0; duration: 320; easing.type: Easing.OutCubic }
                        NumberAnimation { target: stepContent; property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
                    }
                }
                LoginErrorBanner {
                    width: parent.width
                    text: vm.error
                    visible: vm.error.length > 0
                }
            }
        }
    }
}
