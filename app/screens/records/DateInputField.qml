import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A date of a record form: a box with a calendar icon and the date (or the field's hint, muted);
// a tap, Space or Return opens the calendar on it; a clear button removes a date where the field
// allows. Picking sets the day at local midnight; cancelling changes nothing.
FieldBox {
    id: root
    objectName: key + "Date"
    required property RecordForm form
    required property string key
    required property string hint
    required property string dateText
    required property bool clearable
    required property bool editable

    Rectangle {
        id: box
        objectName: root.key + "Field"
        width: parent.width
        height: 44
        color: AppColors.inputFill
        border.width: activeFocus ? 1.5 : 1
        border.color: activeFocus ? AppColors.borderFocus : AppColors.border
        activeFocusOnTab: true
        Keys.onSpacePressed: root.openPicker()
        Keys.onReturnPressed: root.openPicker()

        AppIcon {
            id: icon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.event
            size: 18
            color: AppColors.textSecondary
        }
        AppText {
            objectName: root.key + "Text"
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: clear.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.dateText.length > 0 ? root.dateText : root.hint
            color: root.dateText.length > 0 ? AppColors.text : AppColors.textSecondary
            font.pixelSize: 14
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.editable
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openPicker()
        }
        IconButton {
            id: clear
            objectName: root.key + "Clear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.clearable && root.dateText.length > 0
            width: visible ? 36 : 0
            glyph: Icons.close
            size: 18
            tooltip: "Clear"
            onClicked: root.form.clearDate(root.key)
        }
    }
    Component {
        id: pickerComponent
        DatePickerDialog {
            onPicked: root.form.pickFrom(root.key, picker)
        }
    }
    // Built on first use, then kept with the field.
    property DatePickerDialog pickerDialog: null

    function openPicker() {
        if (!root.editable)
            return;
        if (!pickerDialog)
            pickerDialog = pickerComponent.createObject(root);
        root.form.preparePicker(root.key, pickerDialog.picker);
        pickerDialog.open();
    }
}
