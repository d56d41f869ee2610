pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The wide list: a bordered box with the column headings and one row per ticket; a row's
// status and priority change in place, its delete asks the screen first.
Item {
    id: table
    required property TicketsViewModel vm
    readonly property RowListView rowList: list
    readonly property bool showTenant: vm.showTenantColumn
    signal deleteRequested(var id, string title)

    // Fixed columns and room for the title. Just over the breakpoint the sidebar leaves the
    // page less than that; the table then keeps its columns and scrolls sideways.
    readonly property real fixedColumns: 150 + 132 + (showTenant ? 180 : 0) + 44
    readonly property real minimumWidth: fixedColumns + 200 + 2

    Flickable {
        id: sideways
        anchors.fill: parent
        contentWidth: box.width + 32
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: interactive
        // Always drawn while there is more to the side: nothing else says so.
        AppScrollBar.horizontal: AppScrollBar { policy: sideways.interactive ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

        Rectangle {
            id: box
            x: 16
            width: Math.max(sideways.width - 32, table.minimumWidth)
            height: Math.min(sideways.height - 16, heading.height + list.contentHeight + 2)
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.borderSubtle

            Rectangle {
                id: heading
                x: 1
                y: 1
                width: parent.width - 2
                height: 40
                color: AppColors.surfaceAlt
                Row {
                    anchors.fill: parent
                    component Heading: AppText {
                        height: 40
                        leftPadding: 16
                        verticalAlignment: Text.AlignVCenter
                        color: AppColors.textSecondary
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.2
                    }
                    Heading { text: "TICKET"; width: heading.width - table.fixedColumns }
                    Heading { text: "STATUS"; width: 150 }
                    Heading { text: "PRIORITY"; width: 132 }
                    Heading { text: "TENANT"; width: 180; visible: table.showTenant }
                }
                Rectangle { width: parent.width; height: 1; anchors.bottom: parent.bottom; color: AppColors.border }
            }
            TicketsRowList {
                id: list
                objectName: "ticketTable"
                vm: table.vm
                x: 1
                anchors.top: heading.bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 1
                width: parent.width - 2
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                AppScrollBar.vertical: AppScrollBar {}
                delegate: TicketsTableRow {
                    id: row
                    objectName: "ticketRow:" + row.key
                    width: list.width
                    last: row.index === list.count - 1
                    showTenant: table.showTenant
                    statusValues: table.vm.statusValues
                    priorityValues: table.vm.priorityValues
                    onTapped: modifiers => table.vm.clickRow(row.key, modifiers)
                    onStatusChosen: value => table.vm.changeStatus(row.key, value)
                    onPriorityChosen: value => table.vm.changePriority(row.key, value)
                    onDeleteRequested: table.deleteRequested(row.key, row.title)
                }
            }
        }
    }
}
