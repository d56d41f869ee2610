pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Controls
import Corvane.Tickets
import Corvane.Widgets

// The narrow list: ticket cards with room at the bottom for the floating button; an
// administrator's cards carry check boxes.
TicketsRowList {
    id: list
    required vm
    readonly property RowListView rowList: list

    objectName: "ticketCards"
    clip: true
    spacing: 8
    topMargin: 4
    bottomMargin: 100
    leftMargin: 12
    rightMargin: 12
    boundsBehavior: Flickable.StopAtBounds
    AppScrollBar.vertical: AppScrollBar {}
    delegate: TicketCard {
        id: card
        objectName: "ticketCard:" + card.key
        width: list.width - 24
        selectable: list.selection.enabled
        onTapped: modifiers => list.vm.clickRow(card.key, modifiers)
        onToggled: list.selection.toggle(card.key)
    }
}
