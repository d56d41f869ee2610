import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.FeatureRequests

// Feature requests: search and the status filter; each card moves its request through the
// workflow and copies its title.
RecordScreen {
    id: screen
    objectName: "featureRequestsScreen"
    vm: FeatureRequestsViewModel {
        id: requests
        objectName: "featureRequestsViewModel"
    }
    hint: "Search feature requests…"
    emptyText: "No feature requests found"
    addable: false

    FilterMenu {
        objectName: "statusFilter"
        filter: requests.statusFilter
        glyph: Icons.flag
        tooltip: "Filter by status"
        maxWidth: 170
    }
    delegate: FeatureRequestCard {
        width: ListView.view.width - 32
        statuses: requests.statuses
        onStatusChosen: value => requests.setStatus(key, value)
        onCopyTitle: requests.copyTitle(key)
    }
}
