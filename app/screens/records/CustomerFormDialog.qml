import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// "New Customer" / "Edit Customer".
RecordFormDialog {
    id: dialog
    kind: "Customer"

    RecordField { form: dialog.form; field: "name"; label: "Name *" }
    RecordField { form: dialog.form; field: "location"; label: "Location" }
    RecordField { form: dialog.form; field: "email"; label: "Email"; inputHints: Qt.ImhEmailCharactersOnly }
    RecordField { form: dialog.form; field: "phone"; label: "Phone"; inputHints: Qt.ImhDialableCharactersOnly }
    RecordField { form: dialog.form; field: "website"; label: "Website" }
    RecordField { form: dialog.form; field: "vat"; label: "VAT" }
    RecordField { form: dialog.form; field: "description"; label: "Description"; lines: 4 }
    TenantDropDown { form: dialog.form; placeholders: false }
    ContactsEditor { form: dialog.form }
}
