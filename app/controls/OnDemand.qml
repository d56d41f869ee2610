import QtQuick

// What a page offers but seldom shows (dialogs, menus): built the first time it is asked for,
// then kept. Fills its parent, so what it holds measures and places itself as if declared there.
Loader {
    anchors.fill: parent
    active: false

    // The built object, built now if need be.
    function get() {
        active = true;
        return item;
    }
}
