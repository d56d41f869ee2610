import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Maintenance

// The jobs: the status chips and "New Job", the asset and priority filters, then the cards.
Item {
    id: tab
    required property JobsViewModel vm

    objectName: "jobsTab"

    component CompactFilter: OptionDropDown {
        id: box
        required property FilterChoice filter
        height: 36
        model: filter.options
        textRole: "label"
        currentIndex: filter.index
        displayText: filter.label
        highlighted: filter.chosen
        onActivated: index => filter.choose(index)
        background: Rectangle {
            color: AppColors.inputFill
            border.width: box.highlighted ? 1.5 : 1
            border.color: box.highlighted ? AppColors.borderFocus : AppColors.border
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: filters.implicitHeight + 24
        color: AppColors.background
        Column {
            id: filters
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 10
            Row {
                width: parent.width
                spacing: 10
                FilterChips {
                    objectName: "statusChips"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - newJob.width - 10
                    chips: tab.vm.statusChips
                }
                RecordAddButton {
                    id: newJob
                    objectName: "recordAdd"
                    label: "New Job"
                    onPressed: tab.vm.add()
                }
            }
            Row {
                spacing: 10
                Item {
                    width: 200
                    height: 36
                    CompactFilter {
                        objectName: "assetFilter"
                        anchors.fill: parent
                        visible: tab.vm.assetFilter.ready
                        filter: tab.vm.assetFilter
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: !tab.vm.assetFilter.ready
                        color: AppColors.inputFill
                        border.width: 1
                        border.color: AppColors.border
                    }
                }
                CompactFilter {
                    objectName: "priorityFilter"
                    width: 160
                    filter: tab.vm.priorityFilter
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppColors.border
        }
    }
    RecordListBody {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: tab.vm
        emptyText: "No jobs"
        delegate: JobCard {
            width: ListView.view.width - 32
            onStatusTapped: tab.vm.pickStatus(key)
            onEdit: tab.vm.edit(key)
            onRemove: tab.vm.requestDelete(key)
        }
    }
}
