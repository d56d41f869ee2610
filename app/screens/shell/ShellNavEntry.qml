import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// One row of a navigation list: a section heading, a line or an entry.
Column {
    id: row
    property var entry: ({})
    property bool collapsed: false
    property bool showHeadings: true
    signal navigated()

    AppText {
        visible: row.entry.kind === "heading" && row.showHeadings
        text: row.entry.label || ""
        color: AppColors.textSecondary
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
        leftPadding: 20
        topPadding: 12
        bottomPadding: 6
    }
    Item {
        visible: row.entry.kind === "divider"
        width: row.width
        height: 17
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            height: 1
            color: AppColors.border
        }
    }
    ShellNavItem {
        visible: row.entry.kind === "item"
        width: row.width
        glyph: row.entry.icon ? Icons[row.entry.icon] : ""
        label: row.entry.label || ""
        route: row.entry.route || ""
        active: row.entry.active || false
        collapsed: row.collapsed
        onActivated: row.navigated()
    }
}
