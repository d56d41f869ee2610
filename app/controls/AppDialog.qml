import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Corvane.Core
import Corvane.Controls

// A modal dialog: a bordered surface over a dimmed window, title at the top. It is sized from
// the window, never from the item it was declared in (that may be a small field or a zero-size
// holder): `fitWidth` is the width it asks for, kept 16 units inside the window on each side.
Dialog {
    id: dialog
    property real fitWidth: 400
    readonly property real windowWidth: T.Overlay.overlay ? T.Overlay.overlay.width : fitWidth + 32
    readonly property real windowHeight: T.Overlay.overlay ? T.Overlay.overlay.height : implicitHeight + 48

    modal: true
    // The keyboard comes with it: the dialog takes the focus when it opens and, unless something
    // inside asked for it, hands it to its first field or button. Tab then stays inside.
    focus: true
    onOpened: dialog.focusFirst()
    width: Math.min(fitWidth, windowWidth - 32)
    anchors.centerIn: T.Overlay.overlay
    padding: 20
    topPadding: 8

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === dialog.contentItem || at === dialog.footer)
                return true;
        }
        return false;
    }
    function focusFirst() {
        const content = dialog.contentItem;
        if (!content || dialog.holds(content.Window.activeFocusItem))
            return;
        const first = content.activeFocusOnTab ? content : content.nextItemInFocusChain(true);
        if (first && dialog.holds(first))
            first.forceActiveFocus(Qt.TabFocusReason);
    }

    background: Item {
        AppShadow {
            anchors.fill: parent
            elevation: AppTheme.dialogElevation
        }
        Rectangle {
            anchors.fill: parent
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border
        }
    }
    header: AppText {
        text: dialog.title
        visible: dialog.title.length > 0
        color: AppColors.text
        font.pixelSize: 16
        font.weight: Font.DemiBold
        padding: 20
        bottomPadding: 8
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }
}
