import QtQuick
import Corvane.Shell

// What the router shows: the shell frame around signed-in pages, or a page of its own.
Item {
    id: routedApp
    objectName: "routedApp"

    Loader {
        anchors.fill: parent
        active: AppRoot.router.inShell
        sourceComponent: AppShell {}
    }
    Loader {
        anchors.fill: parent
        active: !AppRoot.router.inShell
        sourceComponent: PageStack { inShell: false }
    }
}
