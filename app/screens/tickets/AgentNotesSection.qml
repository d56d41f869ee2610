import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls
import Corvane.Widgets
import Corvane.Shell

// The automated notes of the ticket, in the server's order.
Column {
    id: section
    required property TicketDetailViewModel vm
    objectName: "agentNotesSection"
    spacing: 8

    ProgressBar {
        visible: section.vm.notesLoading
        width: section.width
        height: 2
        indeterminate: true
    }
    AppText {
        visible: !section.vm.notesLoading && !section.vm.notesFailed && section.vm.notes.length === 0
        text: "No agent notes for this ticket"
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    Rectangle {
        visible: section.vm.notes.length > 0
        width: section.width
        height: notes.height + 24
        color: "transparent"
        border.width: 1
        border.color: AppColors.border
        Column {
            id: notes
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Repeater {
                model: section.vm.notes
                delegate: Row {
                    id: note
                    required property var modelData
                    width: notes.width
                    spacing: 10
                    Rectangle {
                        y: 5
                        width: 8
                        height: 8
                        radius: 4
                        color: note.modelData.color
                    }
                    Column {
                        width: note.width - 18
                        AppText { text: note.modelData.time; color: AppColors.textSecondary; font.pixelSize: 11 }
                        AppText {
                            width: parent.width
                            text: note.modelData.body
                            color: AppColors.text
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
