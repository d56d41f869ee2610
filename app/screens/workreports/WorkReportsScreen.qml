import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.WorkReports

// Work reports: the page title with refresh, search, tenant filter and "Add", then the cards.
RecordScreen {
    id: screen
    objectName: "workReportsScreen"
    vm: WorkReportsViewModel {
        objectName: "workReportsViewModel"
    }
    pageTitle: "Work Reports"
    hint: "Search work reports…"
    emptyText: "No work reports found"
    formName: "workReportForm"
    bottomSpace: 100

    TenantFilter {
        filter: screen.vm.tenantFilter
    }
    delegate: WorkReportCard {
        width: ListView.view.width - 32
        onEdit: screen.vm.edit(key)
        onRemove: screen.vm.requestDelete(key)
    }
}
