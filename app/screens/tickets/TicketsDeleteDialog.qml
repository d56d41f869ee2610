import QtQuick
import Corvane.Core
import Corvane.Controls

// "Eliminare il ticket?" with the ticket's number and title; "Elimina" confirms.
AppDialog {
    id: dialog
    property var ticketId
    property string ticketTitle
    signal confirmed(var id)

    function ask(id, title) {
        ticketId = id;
        ticketTitle = title;
        open();
    }

    title: "Eliminare il ticket?"
    width: Math.min(420, parent ? parent.width - 32 : 420)

    contentItem: AppText {
        objectName: "deleteDialogText"
        text: "#" + dialog.ticketId + " · " + dialog.ticketTitle
        color: AppColors.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Item {
        implicitHeight: 64
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppTextButton {
                objectName: "deleteCancel"
                label: "Annulla"
                tone: AppColors.textSecondary
                onPressed: dialog.close()
            }
            AppTextButton {
                objectName: "deleteConfirm"
                label: "Elimina"
                tone: AppColors.error
                onPressed: {
                    dialog.close();
                    dialog.confirmed(dialog.ticketId);
                }
            }
        }
    }
}
