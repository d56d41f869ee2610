pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Activity

// Tracked time: the state of tracking, today's work-log suggestions, the period's totals and
// groupings, the time per application and title, and this computer's privacy list.
Rectangle {
    id: screen
    objectName: "activityScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    // F5 and Ctrl+R: as pulling the page down.
    function refresh() { vm.refresh() }

    ActivityViewModel {
        id: vm
        objectName: "activityViewModel"
        width: screen.Window.width
    }

    // One of the three totals: the duration over its caption.
    component Total: Rectangle {
        id: total
        property string caption
        property string value
        property color tone

        height: 76
        color: AppColors.surface
        border.color: AppColors.borderSubtle
        Column {
            anchors.centerIn: parent
            spacing: 4
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: total.value
                color: total.tone
                font.pixelSize: 22
                font.bold: true
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: total.caption
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: body.height + 48
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        AppScrollBar.vertical: AppScrollBar {}
        // Pulling the page down past the top and letting go syncs and asks again.
        onDragEnded: if (contentY < -72) vm.refresh()

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 22
            height: 22
            visible: vm.refreshing || page.contentY < -24
        }

        Column {
            id: body
            x: vm.wide ? 32 : 16
            y: 24
            width: page.width - 2 * x
            spacing: 16

            Item {
                width: body.width
                height: 40
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Attività"
                    font.pixelSize: 26
                    font.bold: true
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Repeater {
                        model: [7, 30, 90]
                        FilterChip {
                            required property int modelData
                            label: modelData + "g"
                            selected: vm.periodDays === modelData
                            onPressed: vm.periodDays = modelData
                        }
                    }
                }
            }

            ActivitySyncCard {
                width: body.width
                vm: vm
            }

            ActivitySuggestionsCard {
                width: body.width
                visible: vm.showsSuggestions
                vm: vm
            }

            // The summary: a spinner, an error with "Riprova", or the figures.
            Item {
                width: body.width
                height: 96
                visible: vm.summary.status === AsyncState.Loading
                Spinner {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                }
            }
            Rectangle {
                objectName: "summaryError"
                width: body.width
                height: errorColumn.implicitHeight + 40
                visible: vm.summary.status === AsyncState.Error
                color: AppColors.surface
                border.color: AppColors.borderSubtle
                Column {
                    id: errorColumn
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 10
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: Icons.barChart
                        size: 36
                        color: AppColors.textSecondary
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: vm.summary.error
                        color: AppColors.textSecondary
                        wrapMode: Text.Wrap
                    }
                    AppTextButton {
                        objectName: "summaryRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: "Riprova"
                        onPressed: vm.retrySummary()
                    }
                }
            }
            Column {
                id: summaryBody
                objectName: "summaryBody"
                width: body.width
                spacing: 16
                visible: vm.summary.status === AsyncState.Ready

                Row {
                    id: totals
                    objectName: "activityTotals"
                    width: summaryBody.width
                    spacing: 12
                    readonly property real cell: (width - 2 * spacing) / 3
                    Total {
                        width: totals.cell
                        caption: "Tracciato"
                        value: vm.trackedText
                        tone: AppColors.primary
                    }
                    Total {
                        width: totals.cell
                        caption: "Attivo"
                        value: vm.activeText
                        tone: "#10B981"
                    }
                    Total {
                        width: totals.cell
                        caption: "Inattivo"
                        value: vm.idleText
                        tone: "#9E9E9E"
                    }
                }

                ActivityDayBars {
                    width: summaryBody.width
                    days: vm.days
                }

                Grid {
                    id: barGrid
                    width: summaryBody.width
                    columns: vm.wide ? 2 : 1
                    spacing: 16
                    readonly property real cell: (width - (columns - 1) * spacing) / columns
                    ActivityBarList {
                        width: barGrid.cell
                        title: "Per tenant"
                        tone: AppColors.primary
                        bars: vm.tenants
                    }
                    ActivityBarList {
                        width: barGrid.cell
                        title: "Per ticket"
                        tone: "#10B981"
                        bars: vm.tickets
                    }
                    ActivityBarList {
                        width: barGrid.cell
                        title: "Per progetto"
                        tone: AppColors.primaryLight
                        bars: vm.projects
                    }
                    ActivityBarList {
                        width: barGrid.cell
                        title: "Per categoria"
                        tone: "#3B82F6"
                        bars: vm.categories
                    }
                }
            }

            // Applications and window titles.
            Rectangle {
                objectName: "appBreakdown"
                width: body.width
                height: appsColumn.implicitHeight + 32
                visible: vm.showsBreakdown
                color: AppColors.surface
                border.color: AppColors.borderSubtle
                Column {
                    id: appsColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 6
                    Item {
                        width: appsColumn.width
                        height: Math.max(appsHeading.implicitHeight, recalc.implicitHeight)
                        Column {
                            id: appsHeading
                            anchors.left: parent.left
                            anchors.right: recalc.left
                            anchors.rightMargin: 8
                            spacing: 2
                            AppText {
                                text: "App e finestre"
                                font.pixelSize: 17
                                font.bold: true
                            }
                            AppText {
                                width: parent.width
                                text: "Tocca un'app per vedere siti, schede e file"
                                color: AppColors.textSecondary
                                font.pixelSize: 12
                                wrapMode: Text.Wrap
                            }
                        }
                        AppTextButton {
                            id: recalc
                            objectName: "recalculate"
                            anchors.right: parent.right
                            glyph: Icons.refresh
                            label: "Ricalcola"
                            onPressed: vm.recalculate()
                        }
                    }
                    Repeater {
                        model: vm.apps
                        ActivityAppTile {
                            width: appsColumn.width
                            vm: vm
                        }
                    }
                }
            }

            ActivityPrivacySection {
                width: body.width
                editor: vm.privacy
            }
        }
    }

    ActivityKeywordHost {
        dialog: vm.keywordDialog
    }
}
