import QtQuick
import QtQuick.Controls.Basic
import Corvane

// The invitation to leave a public review after a ticket is resolved or closed.
AppDialog {
    id: dialog
    property TicketDetailViewModel vm: TicketDetailViewModel {}

    objectName: "reviewDialog"
    width: Math.min(440, parent ? parent.width - 32 : 440)

    header: Row {
        padding: 20
        bottomPadding: 8
        spacing: 8
        AppIcon { glyph: TicketDetailIcons.star; color: "#FAAD14"; size: 22 }
        AppText {
            text: "Ticket resolved — thanks!"
            color: AppColors.text
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
    }
    contentItem: AppText {
        text: "Glad we could help. If you have a moment, a quick 5★ review on Google really helps our small team."
        color: AppColors.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 16
        spacing: 8
        AppTextButton {
            objectName: "copyReviewLink"
            label: "Copy review link"
            onPressed: { dialog.close(); dialog.vm.copyReviewLink(); }
        }
        AppTextButton {
            label: "Maybe later"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
    }
}
