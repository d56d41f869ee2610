import QtQuick
import Corvane.Core
import Corvane.Controls

// A labelled text field of a record form, bound to one field of the form's view model; with
// more than one line it wraps and starts at the top.
Column {
    id: root
    required property var form
    required property string field
    property string label
    property string hint
    property int lines: 1
    property int inputHints: Qt.ImhNone
    property bool monospace: false
    property alias input: loader.item

    width: parent ? parent.width : 300
    spacing: 4

    AppLabel {
        text: root.label
    }
    Loader {
        id: loader
        width: parent.width
        sourceComponent: root.lines > 1 ? area : single
    }
    Component {
        id: single
        AppTextField {
            objectName: root.field + "Field"
            text: root.form.values[root.field] ?? ""
            hint: root.hint
            inputMethodHints: root.inputHints
            font.family: root.monospace ? "monospace" : AppTheme.family
            onTextEdited: root.form.setText(root.field, text)
        }
    }
    Component {
        id: area
        NotesArea {
            objectName: root.field + "Field"
            height: root.lines * 20 + 24
            text: root.form.values[root.field] ?? ""
            inputMethodHints: root.inputHints | Qt.ImhMultiLine
            onEdited: value => root.form.setText(root.field, value)
        }
    }
}
