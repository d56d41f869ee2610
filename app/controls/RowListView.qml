import QtQuick
import QtQuick.Templates as T
import Corvane.Core

// A list whose rows the keyboard walks: ↑ ↓ (Page Up, Page Down, Home, End) move the current
// row, which stays in view and is outlined once the keyboard has moved it; Return or Enter
// activates it. A press on a row makes it current and brings the keys here. The list takes the
// keys when it shows, unless the user is typing in a field or a dialog is open.
ListView {
    id: list
    // The outline appears with the first key: a mouse user never sees it.
    property bool keyboardUsed: false
    // Whether rows were there at the last count, so only the first rows call for the keys.
    property bool hadRows: false
    signal activated(int index)

    function moveTo(index) {
        if (list.count === 0)
            return;
        list.keyboardUsed = true;
        list.currentIndex = Math.max(0, Math.min(list.count - 1, index));
        list.positionViewAtIndex(list.currentIndex, ListView.Contain);
    }
    function rowsPerPage() {
        const row = list.currentItem ? list.currentItem.height + list.spacing : 48;
        return Math.max(1, Math.floor(list.height / row) - 1);
    }
    function activateCurrent() {
        if (list.currentIndex >= 0 && list.currentIndex < list.count)
            list.activated(list.currentIndex);
    }
    function mayTakeFocus() {
        const focused = list.Window.activeFocusItem;
        if (!focused)
            return true;
        // A field keeps the keys of whoever types in it, and an open dialog keeps its own.
        if (focused instanceof TextInput || focused instanceof TextEdit)
            return false;
        for (let item = focused; item; item = item.parent)
            if (item === list.T.Overlay.overlay)
                return false;
        return true;
    }
    function takeFocus() {
        if (list.visible && list.mayTakeFocus())
            list.forceActiveFocus();
    }

    keyNavigationEnabled: false
    Keys.onUpPressed: list.moveTo(list.currentIndex - 1)
    Keys.onDownPressed: list.moveTo(list.currentIndex < 0 ? 0 : list.currentIndex + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp)
            list.moveTo(list.currentIndex - list.rowsPerPage());
        else if (event.key === Qt.Key_PageDown)
            list.moveTo(list.currentIndex + list.rowsPerPage());
        else if (event.key === Qt.Key_Home)
            list.moveTo(0);
        else if (event.key === Qt.Key_End)
            list.moveTo(list.count - 1);
        else
            return;
        event.accepted = true;
    }
    Keys.onReturnPressed: list.activateCurrent()
    Keys.onEnterPressed: list.activateCurrent()

    // Rows arrive after the list is built and pages come back on top; each time the list shows
    // (or its first rows do) the keys come here if nobody else holds them.
    Component.onCompleted: focusLater.restart()
    onVisibleChanged: if (visible) focusLater.restart()
    onCountChanged: {
        // The first row is current until the keys or a press move it.
        if (count > 0 && currentIndex < 0)
            currentIndex = 0;
        if (count > 0 && !hadRows)
            focusLater.restart();
        hadRows = count > 0;
    }
    // Once the change that called for it has settled.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: list.takeFocus()
    }
    // A closed dialog leaves the keys with nobody: the list on display takes them back.
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            const focused = list.Window.activeFocusItem;
            if (!focused || focused === list.Window.contentItem)
                focusLater.restart();
        }
    }

    // In the content, above the rows, so it scrolls with them.
    Rectangle {
        objectName: "currentRowOutline"
        parent: list.contentItem
        z: 100
        visible: list.keyboardUsed && list.activeFocus && list.currentItem !== null
        x: list.currentItem ? list.currentItem.x : 0
        y: list.currentItem ? list.currentItem.y : 0
        width: list.currentItem ? list.currentItem.width : 0
        height: list.currentItem ? list.currentItem.height : 0
        color: AppColors.alpha(AppColors.primary, 0.06)
        border.width: 2
        border.color: AppColors.primary
    }
    // Sees every press on the rows and lets it through to them.
    MouseArea {
        parent: list
        anchors.fill: parent
        z: 100
        onPressed: event => {
            const index = list.indexAt(event.x + list.contentX, event.y + list.contentY);
            if (index >= 0)
                list.currentIndex = index;
            list.forceActiveFocus();
            event.accepted = false;
        }
    }
}
