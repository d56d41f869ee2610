pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Shell

// The router's pages, bottom to top; only the top one shows. Pages under it stay alive, so
// going back finds them as they were. A page receives `params` and `location`.
Item {
    id: stack
    property bool inShell: true

    // The page on top (null while it loads).
    function topPage() {
        const loader = pages.itemAt(pages.count - 1) as Loader;
        return loader ? loader.item : null;
    }

    Repeater {
        id: pages
        model: AppRoot.router.stack
        delegate: Loader {
            id: page
            required property int index
            required property string screen
            required property string location
            required property var params
            required property bool inShell

            objectName: "page:" + location
            width: stack.width
            height: stack.height
            visible: index === AppRoot.router.stack.count - 1
            active: inShell === stack.inShell
            Component.onCompleted: setSource(Screens.source(screen), { params: params, location: location })
        }
    }
}
