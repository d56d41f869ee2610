pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// Ctrl+K: a field and what it finds; arrows move, Return opens, Escape closes.
AppDialog {
    id: dialog
    objectName: "quickSwitcher"
    required property QuickSwitcher switcher

    fitWidth: 520
    topPadding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: field.forceActiveFocus()
    onClosed: dialog.switcher.close()

    Connections {
        target: dialog.switcher
        function onOpenedChanged() {
            if (dialog.switcher.isOpen)
                dialog.open();
            else
                dialog.close();
        }
    }

    contentItem: Column {
        spacing: 10
        AppTextField {
            id: field
            objectName: "switcherField"
            width: parent.width
            hint: "Ticket number, title or screen…"
            prefixGlyph: Icons.search
            text: dialog.switcher.query
            onTextEdited: dialog.switcher.query = text
            Keys.onUpPressed: dialog.switcher.move(-1)
            Keys.onDownPressed: dialog.switcher.move(1)
            onSubmitted: dialog.switcher.activate()
        }
        AppText {
            visible: dialog.switcher.results.count === 0
            text: dialog.switcher.loading ? "Loading tickets…" : "Nothing found"
            color: AppColors.textHint
            font.pixelSize: 13
        }
        ListView {
            id: list
            width: parent.width
            height: Math.min(contentHeight, 12 * 40)
            clip: true
            interactive: contentHeight > height
            model: dialog.switcher.results
            currentIndex: dialog.switcher.current
            delegate: Rectangle {
                id: result
                required property int index
                required property string kind
                required property string title
                required property string detail
                required property string icon
                objectName: "switcherResult:" + index
                width: ListView.view.width
                height: 40
                color: index === dialog.switcher.current ? AppColors.surfaceHover : "transparent"
                AppIcon {
                    id: glyph
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons[result.icon] ?? ""
                    size: 18
                    color: AppColors.textSecondary
                }
                AppText {
                    anchors.left: glyph.right
                    anchors.leftMargin: 10
                    anchors.right: detailText.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: result.title
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                AppText {
                    id: detailText
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: result.detail
                    color: AppColors.textHint
                    font.pixelSize: 11
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: dialog.switcher.choose(result.index)
                    onClicked: {
                        dialog.switcher.choose(result.index);
                        dialog.switcher.activate();
                    }
                }
            }
        }
    }
}
