import QtQuick
import Corvane.Records
import Corvane.Quotes

// Quotes: search and "New", the status chips below, cards that open the quote's page.
RecordScreen {
    id: screen
    objectName: "quotesScreen"
    vm: QuotesViewModel {
        id: quotes
        objectName: "quotesViewModel"
    }
    hint: "Search quotes…"
    addLabel: "New"
    emptyText: "No quotes found"
    formName: "quoteForm"

    secondRow: FilterChips {
        objectName: "statusChips"
        width: parent ? parent.width : 300
        chips: screen.vm.statusChips
    }
    delegate: QuoteCard {
        width: ListView.view.width - 32
        onOpened: screen.vm.open(key)
        onStatusTapped: quotes.pickStatus(key)
        onRemove: screen.vm.requestDelete(key)
    }
}
