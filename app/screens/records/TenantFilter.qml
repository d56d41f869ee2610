import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The tenant menu of a record list: a building icon, the chosen tenant or "All tenants".
FilterMenu {
    required filter

    objectName: "tenantFilter"
    glyph: Icons.business
    tooltip: "Filter by tenant"
    maxWidth: 160
}
