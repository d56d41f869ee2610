pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// "Collega a...": ties a keyword of application names or window titles to a tenant, ticket or
// project. Closing it any other way than "Collega" counts as cancelling.
AppDialog {
    id: root
    objectName: "keywordDialog"
    required property KeywordDialog dialog

    title: "Collega a..."
    fitWidth: 380
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: keyword.text = root.dialog.keyword
    onClosed: if (root.dialog.isOpen) root.dialog.cancel()

    // A kind of target; dimmed when it has nothing to pick.
    component TypeChip: FilterChip {
        required property string type
        required property bool available
        objectName: "targetType:" + type
        selected: root.dialog.targetType === type
        enabled: available
        onPressed: root.dialog.chooseType(type)
    }

    contentItem: Column {
        spacing: 12
        AppText {
            width: parent.width
            text: "Le ore con questa parola chiave (nel nome app o nel titolo finestra) andranno al target scelto, anche per lo storico."
            color: AppColors.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Column {
            width: parent.width
            spacing: 6
            AppLabel {
                text: "Parola chiave"
            }
            AppTextField {
                id: keyword
                objectName: "keywordField"
                width: parent.width
                onTextEdited: root.dialog.keyword = text
            }
        }
        Row {
            spacing: 8
            TypeChip {
                label: "Tenant"
                type: "tenant"
                available: root.dialog.hasTenants
            }
            TypeChip {
                label: "Ticket"
                type: "ticket"
                available: root.dialog.hasTickets
            }
            TypeChip {
                label: "Progetto"
                type: "project"
                available: root.dialog.hasProjects
            }
        }
        OptionDropDown {
            objectName: "targetChoice"
            width: parent.width
            model: root.dialog.names
            currentIndex: root.dialog.selected
            onActivated: index => root.dialog.selected = index
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "keywordCancel"
            label: "Annulla"
            tone: AppColors.textSecondary
            onPressed: root.close()
        }
        AppPrimaryButton {
            objectName: "keywordLink"
            label: "Collega"
            actionEnabled: root.dialog.canLink
            onPressed: root.dialog.link()
        }
    }
    Connections {
        target: root.dialog
        function onOpenedChanged() {
            if (!root.dialog.isOpen)
                root.close();
        }
    }
}
