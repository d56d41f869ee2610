import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Shows a record form's dialog whenever the form opens; the dialog is built the first time.
Item {
    id: host
    required property RecordForm form
    property string dialogName: "recordForm"

    anchors.fill: parent

    OnDemand {
        id: dialog
        sourceComponent: RecordFormDialog {
            objectName: host.dialogName
            form: host.form
        }
    }
    Connections {
        target: host.form
        function onOpenedChanged() {
            if (host.form.isOpen)
                dialog.get().open();
        }
    }
}
