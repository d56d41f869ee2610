import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// The bar of a record's page on `surfaceAlt`: back (where there is a page to go back to), the
// title, refresh and, once the record is there, edit and delete.
Rectangle {
    id: bar
    required property RecordDetailViewModel vm
    property bool editable: true
    property bool deletable: true
    property string refreshTip: "Refresh"
    property bool refreshEnabled: true
    // Actions of the page's own, before refresh.
    default property alias actions: extra.data

    // The button's action, also F5 and Ctrl+R on the page.
    function refresh() {
        if (bar.refreshEnabled)
            bar.vm.refresh();
    }

    objectName: "detailTopBar"
    implicitHeight: 54
    color: AppColors.surfaceAlt

    IconButton {
        id: back
        objectName: "detailBack"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.vm.canGoBack
        width: visible ? 36 : 0
        glyph: Icons.arrowBack
        tooltip: "Back"
        onClicked: bar.vm.back()
    }
    AppText {
        objectName: "detailTitle"
        anchors.left: back.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.vm.title
        color: AppColors.text
        font.pixelSize: 17
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            id: extra
            spacing: 2
        }
        IconButton {
            objectName: "detailRefresh"
            glyph: Icons.refresh
            tooltip: bar.refreshTip
            enabled: bar.refreshEnabled
            onClicked: bar.refresh()
        }
        IconButton {
            objectName: "detailEdit"
            visible: bar.editable && bar.vm.loaded
            glyph: Icons.edit
            tooltip: "Edit"
            onClicked: bar.vm.edit()
        }
        IconButton {
            objectName: "detailDelete"
            visible: bar.deletable && bar.vm.loaded
            glyph: Icons.deleteForever
            tooltip: "Delete"
            color: AppColors.redAccent
            onClicked: bar.vm.requestDelete()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.border
    }
}
