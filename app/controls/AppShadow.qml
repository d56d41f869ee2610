pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core

// A soft drop shadow behind a floating surface; `elevation` sets its spread.
Item {
    id: shadow
    property real elevation: 12

    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: -(index + 1) * shadow.elevation / 8
            y: -(index + 1) * shadow.elevation / 8 + shadow.elevation / 4
            width: shadow.width + 2 * (index + 1) * shadow.elevation / 8
            height: shadow.height + 2 * (index + 1) * shadow.elevation / 8
            color: AppTheme.shadow
            opacity: 0.12 / (index + 1)
        }
    }
}
