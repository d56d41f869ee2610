import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The page's 54-high bar: back, title, refresh and the "More" menu.
Rectangle {
    id: header
    required property TicketDetailViewModel vm

    objectName: "detailHeader"
    height: 54
    color: AppColors.surfaceAlt
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.border
    }

    component MenuItemText: MenuItem {
        id: entry
        property color tone: AppColors.text
        contentItem: AppText {
            text: entry.text
            color: entry.tone
            font.pixelSize: 13
            leftPadding: 8
        }
        background: Rectangle {
            color: entry.highlighted ? AppColors.surfaceHover : "transparent"
        }
    }

    component IconBtn: Item {
        id: btn
        property string glyph
        property string tip
        property color tone: AppColors.textSecondary
        signal clicked()
        width: 36
        height: 36
        Rectangle {
            anchors.fill: parent
            color: area.containsMouse ? AppColors.surfaceHover : "transparent"
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: btn.glyph
            size: 20
            color: btn.tone
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: btn.clicked()
        }
        AppToolTip {
            visible: area.containsMouse
            text: btn.tip
        }
    }

    Row {
        id: left
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        IconBtn {
            objectName: "backButton"
            glyph: Icons.arrowBack
            tip: "Back"
            onClicked: header.vm.back()
        }
    }
    AppText {
        objectName: "detailTitle"
        anchors.left: left.right
        anchors.leftMargin: 8
        anchors.right: right.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: header.vm.headerTitle
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.text
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Row {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        IconBtn {
            objectName: "refreshButton"
            glyph: Icons.refresh
            tip: "Refresh"
            onClicked: header.vm.refresh()
        }
        IconBtn {
            id: more
            objectName: "moreButton"
            visible: header.vm.can.moreMenu
            glyph: Icons.moreVert
            tip: "More"
            onClicked: moreMenu.popup(more, 0, more.height)
        }
    }
    AppMenu {
        id: moreMenu
        objectName: "moreMenu"
        MenuItemText {
            objectName: "renameTicketItem"
            visible: header.vm.can.rename
            height: visible ? implicitHeight : 0
            text: "Rename title"
            onTriggered: header.vm.rename()
        }
        MenuItemText {
            objectName: "deleteTicketItem"
            visible: header.vm.can.remove
            height: visible ? implicitHeight : 0
            text: "Delete ticket"
            tone: AppColors.error
            onTriggered: header.vm.remove()
        }
    }
}
