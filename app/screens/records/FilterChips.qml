import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A row of filter chips over a FilterChipsModel, scrolling sideways when it does not fit.
Flickable {
    id: row
    required property FilterChipsModel chips

    implicitHeight: 32
    contentWidth: content.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: content
        spacing: 8
        Repeater {
            model: row.chips
            delegate: FilterChip {
                required property int index
                required property var model
                label: model.label
                selected: model.selected
                onPressed: row.chips.choose(index)
            }
        }
    }
}
