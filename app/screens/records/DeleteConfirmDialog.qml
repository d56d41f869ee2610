import QtQuick
import Corvane.Core
import Corvane.Controls

// "Delete <kind>": the record's question with "Cancel" and a red "Delete"; dismissing answers no.
ConfirmDialog {
    objectName: "deleteConfirm"
    confirmLabel: "Delete"
    confirmTone: "#F44336"
}
