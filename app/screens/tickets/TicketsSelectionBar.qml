pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Tickets

// While tickets are selected (or a change of many has something to report): how many, the
// changes for all of them at once, and closing. Under it, what the last change did and each
// ticket it could not change with the server's reason.
Rectangle {
    id: bar
    required property TicketsSelection selection
    readonly property bool shown: selection.count > 0 || selection.busy || selection.resultText.length > 0

    objectName: "selectionBar"
    visible: shown
    implicitHeight: shown ? column.implicitHeight + 16 : 0
    color: AppColors.alpha(AppColors.primary, 0.08)
    border.width: 1
    border.color: AppColors.alpha(AppColors.primary, 0.35)

    Column {
        id: column
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(actions.height, closeButton.height)
            Flow {
                id: actions
                width: parent.width - closeButton.width - 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppText {
                    objectName: "selectionCount"
                    height: 36
                    rightPadding: 12
                    verticalAlignment: Text.AlignVCenter
                    text: bar.selection.busy ? bar.selection.progressText
                                             : bar.selection.count > 0 ? bar.selection.countText : "Nessun ticket selezionato"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                // Nothing twice: the actions wait while a change runs. With nothing selected only
                // the report is left.
                Row {
                    spacing: 4
                    visible: bar.selection.busy || bar.selection.count > 0
                    enabled: !bar.selection.busy
                    opacity: enabled ? 1 : 0.45
                    AppTextButton {
                        objectName: "bulkStatus"
                        glyph: Icons.checkCircle
                        label: "Stato…"
                        onPressed: bar.selection.pickStatus()
                    }
                    AppTextButton {
                        objectName: "bulkPriority"
                        glyph: Icons.flag
                        label: "Priorità…"
                        onPressed: bar.selection.pickPriority()
                    }
                    AppTextButton {
                        objectName: "bulkDelete"
                        glyph: Icons.deleteForever
                        label: "Elimina"
                        tone: AppColors.error
                        onPressed: bar.selection.deleteSelected()
                    }
                }
            }
            IconButton {
                id: closeButton
                objectName: "clearSelection"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.close
                tooltip: "Deseleziona (Esc)"
                onClicked: bar.selection.clear()
            }
        }
        AppText {
            objectName: "bulkResult"
            visible: text.length > 0
            width: parent.width
            text: bar.selection.resultText
            color: AppColors.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Repeater {
            model: bar.selection.failures
            AppText {
                id: failure
                required property string label
                required property string reason
                objectName: "bulkFailure"
                width: column.width
                leftPadding: 12
                text: failure.label + " — " + failure.reason
                color: AppColors.error
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
    }
    // How far a running change has come.
    Rectangle {
        objectName: "bulkProgress"
        visible: bar.selection.busy
        anchors.bottom: parent.bottom
        x: 1
        width: (parent.width - 2) * (bar.selection.total > 0 ? bar.selection.answered / bar.selection.total : 0)
        height: 3
        color: AppColors.primary
        Behavior on width { NumberAnimation { duration: 150 } }
    }
}
