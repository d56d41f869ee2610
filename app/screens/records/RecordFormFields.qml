import QtQuick
import Qt.labs.qmlmodels
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The fields of a record form, built from the family's description: one input per field, chosen
// by its kind, in the order the family lists them; half-width fields sit side by side.
Flow {
    id: root
    required property RecordForm form
    readonly property real halfWidth: (width - spacing) / 2

    width: parent ? parent.width : 360
    spacing: 12

    Repeater {
        model: root.form.fields
        delegate: DelegateChooser {
            role: "kind"
            DelegateChoice {
                roleValue: "contacts"
                ContactsEditor { form: root.form; width: root.width }
            }
            DelegateChoice {
                roleValue: "color"
                ColorInputField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "decimal"
                DecimalInputField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "date"
                DateInputField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "enum"
                PickerField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "tenant"
                PickerField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "user"
                PickerField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                roleValue: "asset"
                PickerField { form: root.form; width: half ? root.halfWidth : root.width }
            }
            DelegateChoice {
                TextInputField { form: root.form; width: half ? root.halfWidth : root.width }
            }
        }
    }
}
