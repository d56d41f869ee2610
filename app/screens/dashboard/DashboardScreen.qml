pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Dashboard
import Corvane.Controls

// The administrators' landing page: counters, tickets needing attention and recent tickets.
Rectangle {
    id: screen
    objectName: "dashboardScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    DashboardViewModel {
        id: vm
        objectName: "dashboardViewModel"
        // The arrangement follows the window, sidebar included.
        width: screen.Window.width
    }

    // A grid of counters; when one card's label is crowded every card takes the compact form.
    component CounterGrid: Grid {
        id: grid
        required property KeyedRowsModel cards
        readonly property bool crowded: {
            for (let i = 0; i < children.length; ++i)
                if (children[i].crowded === true)
                    return true;
            return false;
        }
        width: parent ? parent.width : 0
        spacing: 12
        Repeater {
            model: grid.cards
            DashboardStatCard {
                width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                compact: grid.crowded
            }
        }
    }

    // F5 and Ctrl+R.
    function refresh() { vm.refresh() }

    function openTicket(id) {
        vm.openTicket(id)
    }

    Spinner {
        anchors.centerIn: parent
        visible: vm.state.status === AsyncState.Loading
        width: 28
        height: 28
    }

    Column {
        anchors.centerIn: parent
        visible: vm.state.status === AsyncState.Error
        spacing: 12
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Icons.errorOutline
            size: 40
            color: AppColors.error
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Failed to load dashboard"
            color: AppColors.textSecondary
        }
        AppTextButton {
            objectName: "dashboardRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Retry"
            onPressed: vm.refresh()
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: vm.state.status === AsyncState.Ready
        contentHeight: body.height + 48
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        // Pulling the page down past the top and letting go fetches it again.
        onDragEnded: if (contentY < -72) vm.refresh()

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 22
            height: 22
            visible: vm.state.refreshing || page.contentY < -24
        }

        Column {
            id: body
            x: vm.wide ? 32 : 16
            y: 24
            width: page.width - 2 * x
            spacing: 16

            AppText {
                text: "Dashboard"
                font.pixelSize: 26
                font.bold: true
            }

            CounterGrid {
                objectName: "ticketCounters"
                columns: vm.wide ? 4 : 2
                cards: vm.ticketCards
            }
            CounterGrid {
                objectName: "businessCounters"
                columns: vm.wide ? 4 : 2
                cards: vm.businessCards
            }

            CounterGrid {
                objectName: "dayCounters"
                columns: 2
                cards: vm.dayCards
            }

            Item {
                width: body.width
                height: 32
                visible: vm.attention.count > 0
                AppIcon {
                    id: warning
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.warning
                    color: "#EF4444"
                }
                AppText {
                    id: attentionTitle
                    anchors.left: warning.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Needs Attention"
                    font.pixelSize: 17
                    font.bold: true
                }
                Rectangle {
                    anchors.left: attentionTitle.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(22, countText.implicitWidth + 10)
                    height: 20
                    radius: 10
                    color: "#EF4444"
                    AppText {
                        id: countText
                        anchors.centerIn: parent
                        text: vm.attention.count
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
            Rectangle {
                width: body.width
                height: attentionList.height
                visible: vm.attention.count > 0
                color: AppColors.surface
                border.color: AppColors.borderSubtle
                Column {
                    id: attentionList
                    width: parent.width
                    Repeater {
                        model: vm.attention
                        DashboardAttentionRow {
                            width: attentionList.width
                            onOpen: id => screen.openTicket(id)
                        }
                    }
                }
            }

            AppText {
                text: "Recent Tickets"
                font.pixelSize: 17
                font.bold: true
            }
            Rectangle {
                width: body.width
                height: recentList.height
                visible: vm.recent.count > 0
                color: AppColors.surface
                border.color: AppColors.borderSubtle
                Column {
                    id: recentList
                    width: parent.width
                    Repeater {
                        model: vm.recent
                        DashboardRecentRow {
                            width: recentList.width
                            onOpen: id => screen.openTicket(id)
                        }
                    }
                }
            }
        }
    }
}
