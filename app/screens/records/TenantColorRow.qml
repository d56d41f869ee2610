import QtQuick
import Corvane.Core
import Corvane.Controls

// One palette entry of the tenant form: a swatch of what the field reads as (an eyedropper tile
// when it does not) that opens the colour picker, and the hex text in a monospace field.
Row {
    id: row
    required property var form
    required property string field
    property string label
    property string hint
    property var picker
    readonly property string value: form.values[field] ?? ""
    readonly property string swatch: form.swatchOf(value)
    readonly property bool reads: swatch.length > 0

    width: parent ? parent.width : 380
    spacing: 10

    Rectangle {
        objectName: "swatch:" + row.field
        anchors.bottom: parent.bottom
        width: 40
        height: 40
        color: row.reads ? row.swatch : "transparent"
        border.width: 1
        border.color: AppColors.border
        AppIcon {
            anchors.centerIn: parent
            visible: !row.reads
            glyph: Icons.colorize
            size: 18
            color: AppColors.textSecondary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: row.picker.openFor(row.reads ? row.swatch : AppColors.primary,
                                          colour => row.form.setText(row.field, row.form.hexOf(colour)))
        }
    }
    RecordField {
        width: parent.width - 50
        form: row.form
        field: row.field
        label: row.label
        hint: row.hint
        monospace: true
    }
}
