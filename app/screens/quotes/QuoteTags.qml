import QtQuick
import Corvane.Core
import Corvane.Controls

// The small tags of a quote (number, type, language) and its version in the accent.
Flow {
    id: row
    required property var tags
    required property string version

    spacing: 6
    Repeater {
        model: row.tags
        delegate: Rectangle {
            required property string modelData
            width: tagText.implicitWidth + 12
            height: 20
            color: Qt.rgba(1, 1, 1, 0.10)
            AppText {
                id: tagText
                anchors.centerIn: parent
                text: parent.modelData
                color: AppColors.textSecondary
                font.pixelSize: 11
            }
        }
    }
    Rectangle {
        visible: row.version.length > 0
        width: versionText.implicitWidth + 12
        height: 20
        color: AppColors.alpha(AppColors.primary, 0.10)
        AppText {
            id: versionText
            anchors.centerIn: parent
            text: row.version
            color: AppColors.primary
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }
}
