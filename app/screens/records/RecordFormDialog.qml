import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The create/edit dialog of a record form: its title ("New Customer", "Edit Customer"), the
// fields built from the family's description, and "Create" or "Save". It opens when asked and
// closes when a save succeeds; closing it any other way dismisses the form (its result is false).
FormDialog {
    id: dialog
    required property RecordForm form

    title: form.title
    submitLabel: form.submitLabel
    saving: form.saving
    formWidth: form.width
    onSubmitted: form.submit()
    onClosed: form.dismiss()

    RecordFormFields {
        form: dialog.form
    }

    Connections {
        target: dialog.form
        function onFinished(result) { dialog.close() }
    }
}
