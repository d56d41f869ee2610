import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The contact persons of a form: "Contacts" with "Add contact", then one bordered block per
// contact ("Contact n", a red remove button, six fields), or a muted line when there are none.
// The family's extras may change the empty line, the remove tooltip and the notes' lines.
Column {
    id: root
    required property RecordForm form
    required property var extra
    readonly property ContactsModel contacts: form.contacts
    readonly property string emptyText: extra.emptyText ?? "No contacts yet."
    readonly property string removeTooltip: extra.removeTooltip ?? "Remove contact"
    readonly property int notesLines: extra.notesLines ?? 3

    width: parent ? parent.width : 300
    spacing: 10

    Item {
        width: parent.width
        height: addButton.implicitHeight
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Contacts"
            font.pixelSize: 14
            font.weight: Font.Bold
        }
        AppTextButton {
            id: addButton
            objectName: "addContact"
            anchors.right: parent.right
            glyph: Icons.add
            label: "Add contact"
            onPressed: root.contacts.append()
        }
    }
    AppText {
        objectName: "noContacts"
        visible: root.contacts.count === 0
        text: root.emptyText
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    Repeater {
        model: root.contacts
        delegate: Rectangle {
            id: block
            required property int index
            required property string label
            required property string name
            required property string role
            required property string phone
            required property string email
            required property string notes
            objectName: "contact:" + index
            width: root.width
            height: fields.implicitHeight + 24
            color: "transparent"
            border.width: 1
            border.color: AppColors.border

            Column {
                id: fields
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Item {
                    width: parent.width
                    height: 32
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Contact " + (block.index + 1)
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    IconButton {
                        objectName: "removeContact"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        glyph: Icons.close
                        color: AppColors.redAccent
                        tooltip: root.removeTooltip
                        onClicked: root.contacts.remove(block.index)
                    }
                }
                ContactField { contacts: root.contacts; row: block.index; width: parent.width; field: "label"; label: "Label"; text: block.label }
                ContactField { contacts: root.contacts; row: block.index; width: parent.width; field: "name"; label: "Name"; text: block.name }
                ContactField { contacts: root.contacts; row: block.index; width: parent.width; field: "role"; label: "Role"; text: block.role }
                ContactField {
                    contacts: root.contacts; row: block.index; width: parent.width
                    field: "phone"; label: "Phone"; text: block.phone; inputHints: Qt.ImhDialableCharactersOnly
                }
                ContactField {
                    contacts: root.contacts; row: block.index; width: parent.width
                    field: "email"; label: "Email"; text: block.email; inputHints: Qt.ImhEmailCharactersOnly
                }
                ContactField {
                    contacts: root.contacts; row: block.index; width: parent.width
                    field: "notes"; label: "Notes"; text: block.notes; lines: root.notesLines
                }
            }
        }
    }
}
