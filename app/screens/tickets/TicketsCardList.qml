pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Widgets

// The narrow list: ticket cards with room at the bottom for the floating button.
ListView {
    id: list
    required property KeyedRowsModel rows
    signal open(var id)

    objectName: "ticketCards"
    clip: true
    spacing: 8
    topMargin: 4
    bottomMargin: 100
    leftMargin: 12
    rightMargin: 12
    model: rows
    boundsBehavior: Flickable.StopAtBounds
    AppScrollBar.vertical: AppScrollBar {}
    delegate: TicketCard {
        id: card
        objectName: "ticketCard:" + card.key
        width: list.width - 24
        onTapped: list.open(card.key)
    }
}
