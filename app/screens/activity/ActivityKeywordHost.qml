import QtQuick
import Corvane.Activity

// The keyword dialog, built the first time it opens.
Item {
    id: host
    required property KeywordDialog dialog

    anchors.fill: parent

    Loader {
        id: loader
        anchors.fill: parent
    }
    // The built dialog, built now if need be.
    function built() {
        if (!loader.item)
            loader.setSource(Qt.resolvedUrl("ActivityKeywordDialog.qml"), { dialog: host.dialog });
        return loader.item;
    }
    Connections {
        target: host.dialog
        function onOpenedChanged() {
            if (host.dialog.isOpen)
                host.built().open();
        }
    }
}
