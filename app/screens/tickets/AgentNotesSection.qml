pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The automated notes of the ticket, in the server's order.
Column {
    id: section
    required property TicketDetailViewModel vm
    objectName: "agentNotesSection"
    spacing: 8

    ProgressBar {
        visible: section.vm.notesState.status === AsyncState.Loading
        width: section.width
        height: 2
        indeterminate: true
    }
    AppText {
        visible: section.vm.notesState.status === AsyncState.Empty
        text: "No agent notes for this ticket"
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    Rectangle {
        visible: section.vm.notes.count > 0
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
                    required property color color
                    required property string time
                    required property string body
                    width: notes.width
                    spacing: 10
                    Rectangle {
                        y: 5
                        width: 8
                        height: 8
                        radius: 4
                        color: note.color
                    }
                    Column {
                        width: note.width - 18
                        AppText { text: note.time; color: AppColors.textSecondary; font.pixelSize: 11 }
                        AppText {
                            width: parent.width
                            text: note.body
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
