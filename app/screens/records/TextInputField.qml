import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A text field of a record form (text, e-mail, phone, address, several lines), bound to its
// value in the form.
FieldBox {
    id: root
    required property RecordForm form
    required property string key
    required property string kind
    required property string text
    required property string hint
    required property int lines
    required property bool monospace
    required property bool editable
    readonly property int keyboard: kind === "email" ? Qt.ImhEmailCharactersOnly
                                    : kind === "phone" ? Qt.ImhDialableCharactersOnly
                                    : kind === "url" ? Qt.ImhUrlCharactersOnly : Qt.ImhNone
    property alias input: loader.item

    Loader {
        id: loader
        width: parent.width
        sourceComponent: root.kind === "multiline" ? area : single
    }
    Component {
        id: single
        AppTextField {
            objectName: root.key + "Field"
            text: root.text
            hint: root.hint
            enabled: root.editable
            inputMethodHints: root.keyboard
            font.family: root.monospace ? "monospace" : AppTheme.family
            onTextEdited: root.form.setText(root.key, text)
        }
    }
    Component {
        id: area
        NotesArea {
            objectName: root.key + "Field"
            height: root.lines * 20 + 24
            text: root.text
            enabled: root.editable
            inputMethodHints: root.keyboard | Qt.ImhMultiLine
            onEdited: value => root.form.setText(root.key, value)
        }
    }
}
