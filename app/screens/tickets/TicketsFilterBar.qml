pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// Status chips, priority chips and, for admins with tenants, the tenant dropdown; wraps.
Flow {
    id: bar
    required property TicketsViewModel vm

    spacing: 8

    Repeater {
        model: bar.vm ? bar.vm.statusChips : []
        TicketsFilterChip {
            required property var modelData
            objectName: "statusChip:" + modelData.value
            label: modelData.label
            selected: bar.vm.status === modelData.value
            tone: AppColors.primary
            onPressed: bar.vm.setStatus(modelData.value)
        }
    }
    Item { width: 12; height: 32 }
    Repeater {
        model: bar.vm ? bar.vm.priorityChips : []
        TicketsFilterChip {
            required property var modelData
            objectName: "priorityChip:" + modelData.label
            label: modelData.label
            selected: bar.vm.priority === modelData.value
            tone: modelData.color
            onPressed: bar.vm.setPriority(modelData.value)
        }
    }
    Item { visible: tenantBox.visible; width: 12; height: 32 }
    OptionDropDown {
        id: tenantBox
        objectName: "tenantFilter"
        visible: bar.vm ? bar.vm.showTenantFilter : false
        width: 200
        height: 32
        model: bar.vm.tenantOptions
        textRole: "label"
        displayText: bar.vm ? bar.vm.tenantButtonText : ""
        highlighted: bar.vm ? bar.vm.tenantChosen : false
        onActivated: index => bar.vm.chooseTenant(index)
    }
}
