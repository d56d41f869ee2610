import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A record list's content: a spinner while loading, "Error: " and the reason on failure, the
// empty text, or the cards, which a pull past the top reloads. The keyboard walks the cards;
// Return opens the current one (its page, else its form).
Item {
    id: body
    required property RecordListViewModel vm
    property string emptyText
    property Component delegate
    // Free space below the last card.
    property int bottomSpace: 16

    readonly property int status: vm.state.status

    function openCurrentRow() { list.activateCurrent() }

    Spinner {
        objectName: "recordsLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        stroke: 3
        color: AppColors.primary
        visible: body.status === AsyncState.Loading
    }
    AppText {
        objectName: "recordsError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: body.status === AsyncState.Error
        text: body.vm.errorText
        color: AppColors.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    AppText {
        objectName: "recordsEmpty"
        anchors.centerIn: parent
        visible: body.status === AsyncState.Empty
        text: body.emptyText
        color: AppColors.textSecondary
    }
    RowListView {
        id: list
        objectName: "recordList"
        readonly property bool pulledFar: contentY - originY < -64
        anchors.fill: parent
        visible: body.status === AsyncState.Ready
        clip: true
        spacing: 8
        topMargin: 12
        bottomMargin: body.bottomSpace
        leftMargin: 16
        rightMargin: 16
        model: body.vm.rowModel
        delegate: body.delegate
        boundsBehavior: Flickable.DragOverBounds
        AppScrollBar.vertical: AppScrollBar {}
        onDraggingChanged: if (!dragging && pulledFar) body.vm.refresh()
        onActivated: index => body.vm.openRowAt(index)
    }
    Rectangle {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 36
        height: 36
        radius: 18
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.border
        visible: list.visible && (list.dragging && list.contentY - list.originY < -8 || body.vm.state.refreshing)
        Spinner {
            anchors.centerIn: parent
            width: 20
            height: 20
            stroke: 2.5
            color: AppColors.primary
        }
    }
}
