import QtQuick
import Corvane.Controls
import Corvane.Tickets

// The ticket's content and its comments in one scrolling list. The blocks above the comments are
// the list's header; a comment's tile is built only while it is on screen or near it, so a thread
// of thousands costs what the visible few cost, and a live reload leaves the scroll where it is.
ListView {
    id: thread
    required property TicketDetailViewModel vm
    property bool narrow: false

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    topMargin: 20
    bottomMargin: 20
    leftMargin: 20
    rightMargin: 20
    spacing: 12
    model: thread.vm.comments
    AppScrollBar.vertical: AppScrollBar {}

    // A view cannot build a bound header on this Qt, so the header and the tiles reach the list
    // unbound.
    // qmllint disable unqualified
    header: TicketDetailContent {
        objectName: "detailContent"
        width: thread.width - 40
        vm: thread.vm
        narrow: thread.narrow
    }
    delegate: CommentTile {
        width: thread.width - 40
        vm: thread.vm
    }
    // qmllint enable unqualified
}
