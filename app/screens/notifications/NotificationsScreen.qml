import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Notifications

// E-mail to recipients: who (chips, a typed address, the saved people), what (template,
// subject, message) and "Send".
Rectangle {
    id: screen
    objectName: "notificationsScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    NotificationsViewModel {
        id: mail
        objectName: "notificationsViewModel"
        onPickerOpened: pickerDialog.get().open()
    }

    component Card: Rectangle {
        id: card
        property string title
        default property alias body: cardColumn.data
        width: parent ? parent.width : 400
        height: cardColumn.implicitHeight + 32
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.border
        Column {
            id: cardColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            AppText {
                text: card.title
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
    }
    component Caption: AppText {
        color: AppColors.textSecondary
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
    }

    PageHeader {
        id: header
        width: parent.width
        title: "Notifications"
    }
    Spinner {
        anchors.centerIn: parent
        width: 32
        height: 32
        stroke: 3
        color: AppColors.primary
        visible: mail.state.status === AsyncState.Loading
    }
    AppText {
        objectName: "notificationsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: mail.state.status === AsyncState.Error
        text: "Error: " + mail.state.error
        color: AppColors.textSecondary
        wrapMode: Text.Wrap
    }
    Flickable {
        id: page
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: mail.state.status === AsyncState.Ready
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        AppScrollBar.vertical: AppScrollBar {}

        Column {
            id: column
            width: Math.min(640, page.width - 32)
            x: (page.width - width) / 2
            y: 24
            spacing: 16

            Card {
                title: "Recipients"
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: mail.selected
                        delegate: Rectangle {
                            id: chip
                            required property var key
                            required property string label
                            objectName: "recipient:" + label
                            width: chipRow.implicitWidth + 16
                            height: 30
                            radius: 15
                            color: AppColors.alpha(AppColors.primary, 0.12)
                            Row {
                                id: chipRow
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                AppText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.label
                                    font.pixelSize: 12
                                }
                                IconButton {
                                    objectName: "removeRecipient"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 22
                                    height: 22
                                    size: 14
                                    glyph: Icons.close
                                    tooltip: "Remove"
                                    onClicked: mail.removeRecipient(chip.key)
                                }
                            }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 8
                    AppTextField {
                        objectName: "addressField"
                        width: parent.width - addButton.width - 8
                        hint: "Add email address…"
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        text: mail.address
                        onTextEdited: mail.address = text
                        onSubmitted: mail.addAddress()
                    }
                    AppOutlinedButton {
                        id: addButton
                        objectName: "addAddress"
                        label: "Add"
                        onPressed: mail.addAddress()
                    }
                }
                AppOutlinedButton {
                    objectName: "pickRecipients"
                    label: mail.hasSaved ? "Pick from users & customers" : "No saved recipients"
                    enabled: mail.hasSaved
                    onPressed: mail.openPicker()
                }
            }
            Card {
                title: "Message"
                Caption {
                    visible: mail.hasTemplates
                    text: "EMAIL TEMPLATE"
                }
                OptionDropDown {
                    objectName: "templatePicker"
                    visible: mail.hasTemplates
                    width: parent.width
                    model: mail.templates
                    textRole: "label"
                    currentIndex: mail.templateIndex
                    onActivated: index => mail.chooseTemplate(index)
                }
                Caption { text: "SUBJECT" }
                AppTextField {
                    objectName: "subjectField"
                    width: parent.width
                    hint: "Email subject"
                    text: mail.subject
                    onTextEdited: mail.subject = text
                }
                Caption { text: "MESSAGE" }
                TextArea {
                    id: message
                    // Tab moves on to the next control, as from any other field.
                    Keys.onTabPressed: message.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: message.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    objectName: "messageField"
                    width: parent.width
                    height: Math.min(Math.max(contentHeight + 24, 6 * 20 + 24), 14 * 20 + 24)
                    wrapMode: TextEdit.Wrap
                    color: AppColors.text
                    font.pixelSize: 14
                    font.family: AppTheme.family
                    padding: 12
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    text: mail.message
                    onTextChanged: if (activeFocus) mail.message = text
                    background: AppInputDecoration {
                        focused: message.activeFocus
                        multiLine: true
                        hint: "Write your message… (basic HTML supported)"
                        showHint: message.length === 0
                    }
                }
            }
            Item {
                width: parent.width
                height: sendButton.height
                AppText {
                    objectName: "selectionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: mail.selectionText
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
                AppPrimaryButton {
                    id: sendButton
                    objectName: "sendMessage"
                    anchors.right: parent.right
                    width: 160
                    glyph: Icons.send
                    label: "Send"
                    loading: mail.sending
                    onPressed: mail.send()
                }
            }
        }
    }
    OnDemand {
        id: pickerDialog
        sourceComponent: RecipientPickerDialog {
            picker: mail.picker
            onConfirmed: mail.confirmPicker()
        }
    }
}
