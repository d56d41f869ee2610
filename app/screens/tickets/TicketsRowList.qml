import QtQuick
import Corvane.Controls
import Corvane.Tickets

// The ticket rows with the keyboard: the shared row keys, Return opening the current ticket,
// and for administrators Space (the current row in or out of the selection), Ctrl+A (every
// row) and Escape (no selection, no report).
RowListView {
    id: list
    required property TicketsViewModel vm
    readonly property TicketsSelection selection: vm.selection
    // Something Escape would take away, so the window's Escape waits.
    readonly property bool escapable: selection.count > 0 || selection.resultText.length > 0

    model: vm.rowModel
    onActivated: index => list.vm.openRowAt(index)
    Keys.onSpacePressed: event => {
        if (!list.selection.enabled || list.currentIndex < 0) {
            event.accepted = false;
            return;
        }
        list.keyboardUsed = true;
        list.selection.toggle(list.vm.idAt(list.currentIndex));
    }
    Keys.onPressed: event => {
        if (list.selection.enabled && event.matches(StandardKey.SelectAll)) {
            list.selection.selectAll();
            event.accepted = true;
        }
    }
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape && list.escapable
    Keys.onEscapePressed: event => {
        if (list.escapable)
            list.selection.clear();
        else
            event.accepted = false;
    }
}
