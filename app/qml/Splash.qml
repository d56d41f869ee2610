import QtQuick
import Corvane.Core
import Corvane.Controls

// Shown while the session and the appearance settings load: the white logo and a ring.
Rectangle {
    objectName: "splash"
    color: AppColors.background

    Column {
        anchors.centerIn: parent
        spacing: 30
        Image {
            width: 210
            height: 60
            source: "qrc:/qt/qml/Corvane/resources/logos/logo-white.svg"
            sourceSize.width: 420
            sourceSize.height: 120
            fillMode: Image.PreserveAspectFit
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Spinner {
            width: 22
            height: 22
            stroke: 2.4
            color: AppColors.primary
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
