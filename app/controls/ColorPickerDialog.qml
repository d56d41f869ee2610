import QtQuick
import Corvane.Core
import Corvane.Controls

// "Pick a colour": a saturation/value area, a hue strip and a hex field. Apply hands the
// colour to the caller; Cancel changes nothing.
AppDialog {
    id: dialog
    objectName: "colorPicker"
    property var applyTo: null

    function openFor(colour, apply) {
        picker.color = colour;
        hexField.text = picker.hex;
        dialog.applyTo = apply;
        dialog.open();
    }

    title: "Pick a colour"
    fitWidth: 320

    ColorPickerModel {
        id: picker
        onChanged: if (!hexField.activeFocus) hexField.text = picker.hex
    }

    Column {
        width: parent.width
        spacing: 14

        Rectangle {
            id: area
            objectName: "svArea"
            width: parent.width
            height: 180
            color: picker.hueColor
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "white" }
                    GradientStop { position: 1; color: "#00FFFFFF" }
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00000000" }
                    GradientStop { position: 1; color: "black" }
                }
            }
            Rectangle {
                x: picker.saturation * area.width - 7
                y: (1 - picker.value) * area.height - 7
                width: 14
                height: 14
                radius: 7
                color: "transparent"
                border.width: 2
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                function pick(mouse) {
                    picker.saturation = mouse.x / area.width;
                    picker.value = 1 - mouse.y / area.height;
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
        }
        Rectangle {
            id: hueStrip
            objectName: "hueStrip"
            width: parent.width
            height: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0 / 6; color: "#FF0000" }
                GradientStop { position: 1 / 6; color: "#FFFF00" }
                GradientStop { position: 2 / 6; color: "#00FF00" }
                GradientStop { position: 3 / 6; color: "#00FFFF" }
                GradientStop { position: 4 / 6; color: "#0000FF" }
                GradientStop { position: 5 / 6; color: "#FF00FF" }
                GradientStop { position: 6 / 6; color: "#FF0000" }
            }
            Rectangle {
                x: picker.hue * hueStrip.width - 3
                y: -2
                width: 6
                height: hueStrip.height + 4
                color: "transparent"
                border.width: 2
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onPressed: mouse => picker.hue = mouse.x / hueStrip.width
                onPositionChanged: mouse => picker.hue = mouse.x / hueStrip.width
            }
        }
        Row {
            spacing: 12
            Rectangle {
                width: 44
                height: 44
                color: picker.color
                border.width: 1
                border.color: AppColors.border
            }
            AppTextField {
                id: hexField
                objectName: "hexField"
                width: 140
                hint: "#RRGGBB"
                maximumLength: 7
                onTextEdited: picker.setHex(text)
                onEditingFinished: text = picker.hex
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppTextButton {
                label: "Cancel"
                tone: AppColors.textSecondary
                onPressed: dialog.close()
            }
            AppPrimaryButton {
                objectName: "colorApply"
                label: "Apply"
                onPressed: {
                    const apply = dialog.applyTo;
                    if (apply)
                        apply(picker.color);
                    dialog.close();
                }
            }
        }
    }
}
