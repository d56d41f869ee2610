pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// This computer's privacy list: applications never uploaded, and applications uploaded without
// their window titles. Kept on this computer only.
Rectangle {
    id: section
    objectName: "privacySection"
    required property PrivacyListEditor editor

    height: column.implicitHeight + 32
    color: AppColors.surface
    border.color: AppColors.borderSubtle

    // One list: its names as removable chips and a field to add another.
    component NameList: Column {
        id: list
        required property string title
        required property string hint
        required property var names  // the list's application names, as texts
        required property string field
        signal added(string name)
        signal removed(string name)

        width: column.width
        spacing: 6
        AppLabel {
            text: list.title
        }
        Flow {
            width: list.width
            spacing: 6
            AppText {
                visible: list.names.length === 0
                text: "Nessuna"
                color: AppColors.textHint
                font.pixelSize: 12
            }
            Repeater {
                model: list.names
                Rectangle {
                    id: chip
                    required property string modelData
                    height: 28
                    width: chipText.implicitWidth + 40
                    radius: 14
                    color: AppColors.surfaceAlt
                    border.color: AppColors.border
                    AppText {
                        id: chipText
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData
                        font.pixelSize: 12
                    }
                    IconButton {
                        objectName: list.field + "Remove:" + chip.modelData
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        glyph: Icons.close
                        size: 14
                        tooltip: "Rimuovi"
                        onClicked: list.removed(chip.modelData)
                    }
                }
            }
        }
        Row {
            spacing: 8
            AppTextField {
                id: input
                objectName: list.field + "Input"
                width: Math.min(280, list.width - add.width - 8)
                hint: list.hint
                onSubmitted: list.submit()
            }
            AppTextButton {
                id: add
                objectName: list.field + "Add"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.add
                label: "Aggiungi"
                onPressed: list.submit()
            }
        }
        function submit() {
            if (input.text.trim().length === 0)
                return;
            list.added(input.text.trim());
            input.text = "";
        }
    }

    Column {
        id: column
        x: 16
        y: 16
        width: section.width - 32
        spacing: 12
        Row {
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.privacyTip
                size: 20
                color: AppColors.textSecondary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Privacy su questo computer"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
        AppText {
            width: column.width
            text: "Le app escluse non vengono mai inviate al server; delle app con i titoli nascosti si invia solo il nome. L'elenco resta su questo computer."
            color: AppColors.textSecondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "privacyError"
            width: column.width
            visible: section.editor.error.length > 0
            text: section.editor.error
            color: "#EF4444"
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        NameList {
            title: "App escluse"
            hint: "Nome dell'app, es. KeePassXC"
            field: "excluded"
            names: section.editor.excluded
            enabled: section.editor.loaded && !section.editor.busy
            onAdded: name => section.editor.exclude(name)
            onRemoved: name => section.editor.removeExcluded(name)
        }
        NameList {
            title: "Titoli nascosti"
            hint: "Nome dell'app, es. thunderbird"
            field: "hidden"
            names: section.editor.hidden
            enabled: section.editor.loaded && !section.editor.busy
            onAdded: name => section.editor.hideTitles(name)
            onRemoved: name => section.editor.removeHidden(name)
        }
    }
}
