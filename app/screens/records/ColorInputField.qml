import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A colour of a record form: a swatch of what the text reads as (an eyedropper tile when it does
// not) that opens the colour picker, and the hex text in a monospace field.
FieldBox {
    id: root
    required property RecordForm form
    required property string key
    required property string text
    required property string hint
    readonly property string swatch: ColorTexts.swatchOf(text)
    readonly property bool reads: swatch.length > 0

    Row {
        width: parent.width
        spacing: 10
        Rectangle {
            objectName: "swatch:" + root.key
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            color: root.reads ? root.swatch : "transparent"
            border.width: 1
            border.color: AppColors.border
            AppIcon {
                anchors.centerIn: parent
                visible: !root.reads
                glyph: Icons.colorize
                size: 18
                color: AppColors.textSecondary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openPicker()
            }
        }
        AppTextField {
            objectName: root.key + "Field"
            width: parent.width - 50
            text: root.text
            hint: root.hint
            font.family: "monospace"
            onTextEdited: root.form.setText(root.key, text)
        }
    }
    Component {
        id: pickerComponent
        ColorPickerDialog {}
    }
    // Built on first use, then kept with the field.
    property ColorPickerDialog picker: null

    function openPicker() {
        if (!picker)
            picker = pickerComponent.createObject(root);
        picker.openFor(root.reads ? root.swatch : AppColors.primary,
                       colour => root.form.setText(root.key, ColorTexts.hexOf(colour)));
    }
}
