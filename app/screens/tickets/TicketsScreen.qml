import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls
import Corvane.Shell

// The ticket list of one scope: filters, then a table on wide windows or cards on narrow ones.
Rectangle {
    id: screen
    objectName: "ticketsScreen"
    property var params: ({})
    property string location
    // Measured on the window, like the shell's breakpoint: the sidebar does not count against it.
    readonly property bool wide: Window.width >= 760
    readonly property TicketsViewModel viewModel: vm

    color: AppColors.background

    TicketsViewModel {
        id: vm
        objectName: "ticketsViewModel"
        scope: screen.params && screen.params.scope ? screen.params.scope : ""
        isAdmin: AppRoot.shell.isAdmin
        onMessage: text => Messages.show(text)
    }

    function openTicket(id) { vm.openTicket(id) }
    // What the window's shortcuts ask of the page on top: Ctrl+N, F5 and Return on the list.
    function newTicket() { createDialog.get().openFor(vm.isAdmin) }
    function refresh() { vm.refresh() }
    function openCurrentRow() {
        const rows = screen.shownRows();
        if (rows)
            rows.activateCurrent();
    }
    // The list on display, when there is one.
    function shownRows() {
        const shown = listLoader.item;
        if (shown instanceof TicketsTable)
            return (shown as TicketsTable).rowList;
        return shown as TicketsCardList;
    }

    PageHeader {
        id: header
        width: parent.width
        title: vm.title
        IconButton {
            objectName: "refreshButton"
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.refresh
            tooltip: "Aggiorna"
            onClicked: vm.refresh()
        }
        TicketsNewButton {
            objectName: "headerNewTicket"
            visible: screen.wide
            anchors.verticalCenter: parent.verticalCenter
            onPressed: screen.newTicket()
        }
    }

    Item {
        id: filters
        anchors.top: header.bottom
        width: parent.width
        height: screen.wide ? filtersCard.height + 32 : bar.height + 24

        Rectangle {
            id: filtersCard
            visible: screen.wide
            x: 16
            y: 16
            width: parent.width - 32
            height: cardColumn.height + 28
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.borderSubtle
            Column {
                id: cardColumn
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 10
                AppText {
                    text: "FILTERS"
                    color: AppColors.textSecondary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.2
                }
                Item {
                    id: cardSlot
                    width: parent.width
                    height: bar.height
                }
            }
        }
        TicketsFilterBar {
            id: bar
            vm: vm
            parent: screen.wide ? cardSlot : filters
            x: screen.wide ? 0 : 12
            y: screen.wide ? 0 : 12
            width: screen.wide ? cardSlot.width : filters.width - 24
        }
    }

    TicketsSelectionBar {
        id: selectionBar
        selection: vm.selection
        anchors.top: filters.bottom
        x: screen.wide ? 16 : 12
        width: parent.width - 2 * x
    }

    Item {
        id: content
        anchors.top: selectionBar.bottom
        anchors.topMargin: selectionBar.shown ? 8 : 0
        anchors.bottom: parent.bottom
        width: parent.width

        component Fade: Item {
            property bool shown
            anchors.fill: parent
            opacity: shown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        }

        Fade {
            objectName: "loadingState"
            shown: vm.state.status === AsyncState.Loading
            Loader {
                anchors.fill: parent
                active: parent.visible  // gone once the list has faded in
                sourceComponent: screen.wide ? tableSkeleton : listSkeleton
            }
        }
        Fade {
            objectName: "errorState"
            shown: vm.state.status === AsyncState.Error
            TicketsErrorView { anchors.fill: parent; text: vm.state.error }
        }
        Fade {
            objectName: "emptyState"
            shown: vm.state.status === AsyncState.Empty
            TicketsEmptyView { anchors.fill: parent }
        }
        Fade {
            objectName: "listState"
            shown: vm.state.status === AsyncState.Ready
            Loader {
                id: listLoader
                anchors.fill: parent
                // Its own fade, not the page's visibility: under an opened ticket the list stays
                // as it was, scrolled where the user left it.
                active: parent.opacity > 0
                sourceComponent: screen.wide ? tableComponent : cardsComponent
            }
        }
    }

    // A Loader cannot build a bound component on this Qt, so the lists below reach the view
    // model unbound, by a name their own `vm` does not hide.
    // qmllint disable unqualified
    Component {
        id: tableSkeleton
        TicketsTableSkeleton {}
    }
    Component {
        id: listSkeleton
        TicketsSkeletonList {}
    }
    Component {
        id: tableComponent
        TicketsTable {
            vm: screen.viewModel
            onDeleteRequested: (id, title) => deleteDialog.get().ask(id, title)
        }
    }
    Component {
        id: cardsComponent
        TicketsCardList {
            vm: screen.viewModel
        }
    }
    // qmllint enable unqualified

    TicketsNewButton {
        objectName: "floatingNewTicket"
        visible: !screen.wide
        floating: true
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onPressed: screen.newTicket()
    }

    OnDemand {
        id: deleteDialog
        sourceComponent: TicketsDeleteDialog {
            objectName: "deleteDialog"
            onConfirmed: id => vm.deleteTicket(id)
        }
    }
    QuestionHost {
        bridge: vm.selection.questions
    }
    OnDemand {
        id: createDialog
        sourceComponent: CreateTicketDialog {
            objectName: "createTicketDialog"
            onFinished: created => { if (created) vm.ticketCreated() }
        }
    }
}
