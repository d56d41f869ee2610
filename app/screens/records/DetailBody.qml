import QtQuick
import Corvane.Core
import Corvane.Controls

// A record page's body: a spinner until the record first arrives (or, for pages that say so,
// while any load runs), "Error: " and the reason when it could not be loaded, otherwise the
// page's content.
Item {
    id: body
    required property AsyncState state
    property bool spinnerWhileLoading: false
    default property alias content: contentSlot.data
    readonly property bool waiting: state.status === AsyncState.Loading || (spinnerWhileLoading && state.loading)
    readonly property bool ready: !waiting && (state.status === AsyncState.Ready || state.status === AsyncState.Empty)

    Spinner {
        objectName: "detailLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        stroke: 3
        color: AppColors.primary
        visible: body.waiting
    }
    AppText {
        objectName: "detailError"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: !body.waiting && body.state.status === AsyncState.Error
        text: "Error: " + body.state.error
        color: AppColors.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Item {
        id: contentSlot
        anchors.fill: parent
        visible: body.ready
    }
}
