import QtQuick
import Corvane

// The narrow list: ticket cards with room at the bottom for the floating button.
ListView {
    id: list
    property var rows: []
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
        required property var row
        required property int index
        objectName: "ticketCard:" + row.id
        width: list.width - 24
        ticket: row
        position: index
        onTapped: list.open(row.id)
    }
}
