pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The content blocks above the comments, top to bottom: description, attachments, CC, agent
// notes, the comments' heading.
Column {
    id: content
    required property TicketDetailViewModel vm
    property bool narrow: false
    spacing: 18
    bottomPadding: 12  // the comments' spacing, before the first of them

    component Heading: AppText {
        color: AppColors.textLabel
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.3
    }

    Rectangle {
        visible: content.vm.ticket.description.length > 0
        width: content.width
        height: description.height + 28
        color: "transparent"
        border.width: 1
        border.color: AppColors.border
        AppText {
            id: description
            x: 14
            y: 14
            width: parent.width - 28
            text: content.vm.ticket.description
            color: AppColors.text
            font.pixelSize: content.narrow ? 13 : 14
            lineHeight: 1.6
            wrapMode: Text.Wrap
        }
    }
    Column {
        visible: content.vm.media.count > 0
        width: content.width
        spacing: 8
        Heading { text: "Attachments" }
        TicketDetailAttachments { width: parent.width; vm: content.vm; media: content.vm.media }
    }
    CcSection { width: content.width; vm: content.vm }
    Column {
        visible: content.vm.can.seeAgentNotes && content.vm.notesState.status !== AsyncState.Error
        width: content.width
        spacing: 8
        Heading { text: "Agent notes" }
        AgentNotesSection { width: parent.width; vm: content.vm }
    }
    Column {
        width: content.width
        spacing: 12
        Heading { objectName: "commentsHeading"; text: content.vm.ticket.commentsLabel }
        AppText {
            visible: content.vm.comments.count === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No comments yet"
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
    }
}
