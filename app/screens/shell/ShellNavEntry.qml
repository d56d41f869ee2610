import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// One row of a navigation list (a delegate of the shell's entries): a section heading, a line or
// an entry.
Column {
    id: row
    required property string kind
    required property string label
    required property string route
    required property string icon
    required property bool active
    property bool collapsed: false
    property bool showHeadings: true
    signal navigated()

    AppText {
        visible: row.kind === "heading" && row.showHeadings
        text: row.label
        color: AppColors.textSecondary
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
        leftPadding: 20
        topPadding: 12
        bottomPadding: 6
    }
    Item {
        visible: row.kind === "divider"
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
        visible: row.kind === "item"
        width: row.width
        glyph: row.icon ? Icons[row.icon] : ""
        label: row.label
        route: row.route
        active: row.active
        collapsed: row.collapsed
        onActivated: row.navigated()
    }
}
