import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// "New Tenant" / "Edit Tenant": name, slug, logo address and the brand palette.
RecordFormDialog {
    id: dialog
    kind: "Tenant"
    formWidth: 420

    RecordField { form: dialog.form; field: "name"; label: "Name *" }
    RecordField { form: dialog.form; field: "url"; label: "URL slug *"; hint: "e.g. acme" }
    RecordField { form: dialog.form; field: "logoUrl"; label: "Logo URL"; hint: "https://..." }
    AppText {
        text: "Brand palette"
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    Repeater {
        model: dialog.form.colorFields
        TenantColorRow {
            required property var modelData
            form: dialog.form
            field: modelData.key
            label: modelData.label
            hint: modelData.hint
            picker: picker
        }
    }
    ColorPickerDialog {
        id: picker
    }
}
