pragma Singleton
import QtQuick

// Material Icons glyphs of the ticket detail page and the image viewer.
QtObject {
    readonly property string refresh: "\ue5d5"
    readonly property string moreVert: "\ue5d4"
    readonly property string attachFile: "\ue226"
    readonly property string copy: "\ue14d"
    readonly property string group: "\ue7ef"
    readonly property string robot: "\uf06c"
    readonly property string send: "\ue163"
    readonly property string brokenImage: "\ue3ad"
    readonly property string star: "\ue838"
    readonly property string close: "\ue5cd"
    readonly property string dropDown: "\ue5c5"
}
