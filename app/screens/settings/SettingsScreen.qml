pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Settings

// Appearance: accent, background, font and company name, with a live preview.
Rectangle {
    id: screen
    objectName: "settingsScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    SettingsViewModel {
        id: vm
        objectName: "settingsViewModel"
        onMessage: text => Messages.show(text)
    }

    PageHeader {
        id: header
        width: parent.width
        title: "Appearance"
        AppTextButton {
            visible: vm.dirty
            label: "Reset defaults"
            tone: AppColors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            onPressed: vm.resetDefaults()
        }
        AppPrimaryButton {
            objectName: "headerSave"
            visible: vm.dirty
            label: "Save"
            loading: vm.busy
            anchors.verticalCenter: parent.verticalCenter
            onPressed: vm.save()
        }
    }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        AppScrollBar.vertical: AppScrollBar {}

        Column {
            id: column
            y: 24
            width: Math.min(680, scroller.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            SettingsCard {
                title: "Preview"
                SettingsPreview {
                    width: parent.width
                    primary: vm.primary
                    background: vm.background
                    sidebar: vm.previewSidebar
                    line: vm.previewBorder
                    textOnPrimary: vm.previewOnPrimary
                    family: vm.previewFamily
                    company: vm.previewCompany
                }
            }
            SettingsCard {
                title: "Company name"
                AppTextField {
                    objectName: "companyField"
                    width: parent.width
                    hint: "Corvane"
                    text: vm.company
                    onTextEdited: vm.company = text
                    onSubmitted: vm.submitCompany()
                }
            }
            SettingsCard {
                title: "Accent colour"
                subtitle: "Used for buttons, active states and highlights"
                Flow {
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: vm.accentSwatches
                        delegate: ColorSwatch {
                            required property color modelData
                            swatch: modelData
                            selected: vm.sameColor(modelData, vm.primary)
                            checkColor: vm.checkColorOn(modelData)
                            onChosen: vm.primary = modelData
                        }
                    }
                }
                ColorRow {
                    width: parent.width
                    swatch: vm.primary
                    hex: vm.hex(vm.primary)
                    onOpen: picker.openFor(vm.primary, c => vm.primary = c)
                }
            }
            SettingsCard {
                title: "Background colour"
                subtitle: "Base dark colour — surfaces are derived automatically"
                Flow {
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: vm.backgroundSwatches
                        delegate: ColorSwatch {
                            required property color modelData
                            swatch: modelData
                            selected: vm.sameColor(modelData, vm.background)
                            checkColor: vm.checkColorOn(modelData)
                            onChosen: vm.background = modelData
                        }
                    }
                }
                ColorRow {
                    width: parent.width
                    swatch: vm.background
                    hex: vm.hex(vm.background)
                    onOpen: picker.openFor(vm.background, c => vm.background = c)
                }
            }
            SettingsCard {
                title: "Font family"
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: vm.fonts
                        delegate: FontChip {
                            required property var modelData
                            label: modelData.label
                            selected: modelData.id === vm.fontId
                            onChosen: vm.fontId = modelData.id
                        }
                    }
                }
            }
            AppPrimaryButton {
                objectName: "saveChanges"
                visible: vm.dirty
                width: parent.width
                label: "Save changes"
                loading: vm.busy
                onPressed: vm.save()
            }
        }
    }

    ColorPickerDialog {
        id: picker
    }
}
