import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The row above a record list: the search field filling the free width (or a title), the
// screen's filter controls, and the filled add button. A line below sets it off from the list.
Rectangle {
    id: header
    required property RecordListViewModel vm
    property string hint
    property string title
    property string addLabel: "Add"
    property bool searchable: true

    // Ctrl+F: the search field takes the keys.
    function focusSearch() {
        if (header.searchable)
            search.forceActiveFocus();
    }
    property bool addable: true
    // Filter controls placed between the search field and the add button.
    default property alias filters: filterRow.data
    // A row of its own below the first (the suppliers' tenant drop-down).
    property alias secondRow: secondRowSlot.data
    signal add()

    implicitHeight: content.implicitHeight + 24
    color: AppColors.background

    Column {
        id: content
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 10

        Row {
            width: parent.width
            spacing: 10

            AppTextField {
                id: search
                objectName: "recordSearch"
                visible: header.searchable
                width: parent.width - filterRow.width - (addButton.visible ? addButton.width + parent.spacing : 0)
                       - (filterRow.width > 0 ? parent.spacing : 0)
                hint: header.hint
                prefixGlyph: Icons.search
                text: header.vm ? header.vm.search : ""
                onTextEdited: header.vm.search = text
            }
            AppText {
                visible: !header.searchable
                width: parent.width - filterRow.width - addButton.width - parent.spacing
                height: addButton.height
                verticalAlignment: Text.AlignVCenter
                text: header.title
                color: AppColors.text
                font.pixelSize: 20
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Row {
                id: filterRow
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
            }
            RecordAddButton {
                id: addButton
                objectName: "recordAdd"
                visible: header.addable
                label: header.addLabel
                onPressed: header.add()
            }
        }
        Item {
            id: secondRowSlot
            width: parent.width
            height: childrenRect.height
            visible: children.length > 0
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.border
    }
}
