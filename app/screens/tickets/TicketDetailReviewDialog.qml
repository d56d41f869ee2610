import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The invitation to leave a public review after a ticket is resolved or closed.
AppDialog {
    id: dialog
    required property TicketDetailViewModel vm
    property int question: 0

    function ask(id) {
        question = id;
        open();
    }

    objectName: "reviewDialog"
    width: Math.min(440, parent ? parent.width - 32 : 440)
    onClosed: vm.questions.answer(question, null)

    header: Row {
        padding: 20
        bottomPadding: 8
        spacing: 8
        AppIcon { glyph: Icons.star; color: "#FAAD14"; size: 22 }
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
    footer: DialogFooter {
        AppTextButton {
            label: "Maybe later"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppTextButton {
            objectName: "copyReviewLink"
            label: "Copy review link"
            onPressed: { dialog.close(); dialog.vm.copyReviewLink(); }
        }
    }
}
