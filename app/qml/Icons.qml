pragma Singleton
import QtQuick

// Glyphs of the bundled Material Icons font used directly by the controls.
QtObject {
    readonly property string arrowBack: "\ue5c4"
    readonly property string check: "\ue5ca"
    readonly property string close: "\ue5cd"
    readonly property string colorize: "\ue3b8"
    readonly property string doubleArrowLeft: "\ueac3"
    readonly property string errorOutline: "\ue001"
    readonly property string logout: "\ue9ba"
    readonly property string menu: "\ue5d2"
    readonly property string add: "\ue145"
    readonly property string searchOff: "\uea76"
    readonly property string construction: "\uea3c"
    readonly property string systemUpdate: "\ue62a"
}
