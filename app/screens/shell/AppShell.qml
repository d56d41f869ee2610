import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The frame of every signed-in page: the sidebar layout from 600 units up, the phone layout
// below. The pages live in one stack that moves between the two, so resizing keeps them.
Item {
    id: shell
    objectName: "appShell"
    readonly property bool desktop: AppRoot.shell.isDesktopWidth(width)

    DesktopShell {
        id: desktopLayout
        objectName: "desktopLayout"
        anchors.fill: parent
        visible: shell.desktop
    }
    MobileShell {
        id: phoneLayout
        objectName: "phoneLayout"
        anchors.fill: parent
        visible: !shell.desktop
    }
    PageStack {
        parent: shell.desktop ? desktopLayout.contentArea : phoneLayout.contentArea
        anchors.fill: parent
    }
}
