import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Projects

// A project's work logs: the summary and "Log Hours", then one row per log (hours, who, note,
// date, the paid toggle, delete), or "No work logs yet".
Item {
    id: tab
    required property ProjectDetailViewModel vm

    objectName: "projectWorkLogs"

    Item {
        id: summaryBar
        x: 20
        width: parent.width - 40
        height: 64
        AppText {
            objectName: "logSummary"
            anchors.verticalCenter: parent.verticalCenter
            text: tab.vm.logSummary
            color: AppColors.textSecondary
            font.pixelSize: 14
        }
        RecordAddButton {
            objectName: "logHours"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: "Log Hours"
            onPressed: tab.vm.logHours()
        }
    }
    AppText {
        objectName: "noLogs"
        anchors.centerIn: parent
        visible: tab.vm.logs.count === 0
        text: "No work logs yet"
        color: AppColors.textSecondary
    }
    ListView {
        objectName: "logList"
        anchors.top: summaryBar.bottom
        anchors.bottom: parent.bottom
        x: 20
        width: parent.width - 40
        clip: true
        spacing: 8
        bottomMargin: 16
        model: tab.vm.logs
        AppScrollBar.vertical: AppScrollBar {}
        delegate: Rectangle {
            id: row
            required property var key
            required property string hours
            required property string user
            required property string note
            required property string date
            required property bool paid
            required property bool busy
            objectName: "log:" + key
            width: ListView.view.width
            height: Math.max(44, texts.implicitHeight) + 24
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border

            Rectangle {
                id: hoursTile
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                color: AppColors.alpha(AppColors.primary, 0.12)
                AppText {
                    anchors.centerIn: parent
                    text: row.hours
                    color: AppColors.primary
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
            Column {
                id: texts
                anchors.left: hoursTile.right
                anchors.leftMargin: 12
                anchors.right: actions.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText {
                    visible: row.user.length > 0
                    width: parent.width
                    text: row.user
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                AppText {
                    visible: row.note.length > 0
                    width: parent.width
                    text: row.note
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                AppText {
                    text: row.date
                    color: AppColors.textSecondary
                    font.pixelSize: 12
                }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                PaidToggle {
                    anchors.verticalCenter: parent.verticalCenter
                    paid: row.paid
                    busy: row.busy
                    onToggled: tab.vm.togglePaid(row.key)
                }
                IconButton {
                    objectName: "deleteLog"
                    glyph: Icons.deleteForever
                    tooltip: "Delete log"
                    color: AppColors.redAccent
                    onClicked: tab.vm.requestDeleteLog(row.key)
                }
            }
        }
    }
}
