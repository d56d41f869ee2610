import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A number typed as text: digits with a point (or a comma), a decimal keyboard. The form judges
// the text when it saves; one that does not read gets its message under the field.
FieldBox {
    id: root
    required property RecordForm form
    required property string key
    required property string text
    required property string hint
    required property bool editable

    AppTextField {
        objectName: root.key + "Field"
        width: parent.width
        text: root.text
        hint: root.hint
        enabled: root.editable
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9.,]*/ }
        onTextEdited: root.form.setText(root.key, text)
    }
}
