pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Controls

// Six card placeholders, each starting its pulse 60 ms after the one above.
Flickable {
    contentHeight: cards.height + 24
    clip: true
    interactive: false
    Column {
        id: cards
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Repeater {
            model: 6
            SkeletonCard {
                required property int index
                width: cards.width
                delay: 60 * index
            }
        }
    }
}
