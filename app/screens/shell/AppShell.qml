import QtQuick
import Corvane.Shell

// The frame of every signed-in page: the sidebar layout from 600 units up, the phone layout
// below. Only the layout on display is built (one built stays, so resizing back and forth keeps
// its state); the pages live in one stack that moves between the two, so resizing keeps them.
Item {
    id: shell
    objectName: "appShell"
    readonly property bool desktop: AppRoot.shell.isDesktopWidth(width)
    // Where the pages go: the content area of the layout on display, once it is built.
    readonly property Item contentArea: shell.desktop ? (desktopLayout.item as DesktopShell)?.contentArea ?? null
                                                      : (phoneLayout.item as MobileShell)?.contentArea ?? null

    Loader {
        id: desktopLayout
        anchors.fill: parent
        active: shell.desktop || item !== null
        visible: shell.desktop
        sourceComponent: DesktopShell { objectName: "desktopLayout" }
    }
    Loader {
        id: phoneLayout
        anchors.fill: parent
        active: !shell.desktop || item !== null
        visible: !shell.desktop
        sourceComponent: MobileShell { objectName: "phoneLayout" }
    }
    PageStack {
        id: pageStack
        // For the moment a layout is being built, the stack waits on the frame itself.
        parent: shell.contentArea ?? shell
        anchors.fill: parent
    }
    WindowShortcuts {
        anchors.fill: parent
        pages: pageStack
    }
}
