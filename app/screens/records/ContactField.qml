import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// One labelled field of a contact block, written back to the contact editors' model.
Column {
    id: root
    required property ContactsModel contacts
    required property int row
    required property string field
    property string text
    property string label
    property int lines: 1
    property int inputHints: Qt.ImhNone

    spacing: 4

    AppLabel { text: root.label }
    AppTextField {
        objectName: "contact" + root.row + ":" + root.field
        width: parent.width
        visible: root.lines === 1
        text: root.text
        inputMethodHints: root.inputHints
        onTextEdited: root.contacts.setField(root.row, root.field, text)
    }
    NotesArea {
        objectName: "contact" + root.row + ":" + root.field + "Area"
        visible: root.lines > 1
        width: parent.width
        height: root.lines * 20 + 24
        text: root.text
        onEdited: value => root.contacts.setField(root.row, root.field, value)
    }
}
