import QtQuick
import Corvane.Core
import Corvane.Controls

// The create/edit dialog of a record screen over its form view model: "New <kind>" or
// "Edit <kind>", "Create" or "Save". It opens when the list asks for the form and closes when a
// save succeeds; closing it any other way dismisses the form (its result is false).
FormDialog {
    id: dialog
    required property var vm
    property string kind
    readonly property var form: vm.form

    title: (form.isNew ? "New " : "Edit ") + kind
    submitLabel: form.isNew ? "Create" : "Save"
    saving: form.saving
    onSubmitted: form.submit()
    onClosed: form.dismiss()

    Connections {
        target: dialog.vm
        function onFormOpened() { dialog.open() }
    }
    Connections {
        target: dialog.form
        function onFinished(result) { dialog.close() }
    }
}
