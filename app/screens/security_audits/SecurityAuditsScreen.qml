import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.SecurityAudits

// Security audits: search and tenant filter; cards open the audit or delete it.
RecordScreen {
    id: screen
    objectName: "securityAuditsScreen"
    vm: SecurityAuditsViewModel {
        objectName: "securityAuditsViewModel"
    }
    hint: "Search audits…"
    emptyText: "No security audits found"
    addable: false

    TenantFilter {
        filter: screen.vm.tenantFilter
    }
    delegate: AuditCard {
        width: ListView.view.width - 32
        onOpened: screen.vm.open(key)
        onRemove: screen.vm.requestDelete(key)
    }
}
