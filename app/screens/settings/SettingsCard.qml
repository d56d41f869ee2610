import QtQuick
import Corvane.Core
import Corvane.Controls

// A titled card of the appearance screen.
Rectangle {
    id: card
    property string title
    property string subtitle
    default property alias content: body.data

    width: parent ? parent.width : 0
    height: inner.height + 40
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.borderSubtle

    Column {
        id: inner
        x: 20
        y: 20
        width: card.width - 40
        spacing: 14
        Column {
            width: parent.width
            spacing: 4
            AppText {
                text: card.title
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            AppText {
                visible: card.subtitle.length > 0
                width: parent.width
                text: card.subtitle
                color: AppColors.textSecondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: body
            width: parent.width
            spacing: 14
        }
    }
}
