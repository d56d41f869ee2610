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
            // The roles land on a holder: the chip's own `label` and `selected` stay its own.
            delegate: Item {
                id: slot
                required property int index
                required property string label
                required property bool selected
                implicitWidth: chip.implicitWidth
                implicitHeight: chip.implicitHeight
                width: chip.width
                height: chip.height
                FilterChip {
                    id: chip
                    label: slot.label
                    selected: slot.selected
                    onPressed: row.chips.choose(slot.index)
                }
            }
        }
    }
}
