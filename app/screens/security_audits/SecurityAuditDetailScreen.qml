import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.SecurityAudits

// One audit: back, its title, copying the findings as JSON; the details, then the findings as a
// tree.
Rectangle {
    id: screen
    objectName: "securityAuditDetailScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    function refresh() { bar.refresh() }

    SecurityAuditDetailViewModel {
        id: audit
        objectName: "securityAuditDetailViewModel"
        recordId: parseInt(screen.params.id ?? "0")
        givenTitle: screen.params.title ?? ""
    }

    DetailTopBar {
        id: bar
        width: parent.width
        vm: audit
        editable: false
        deletable: false
        IconButton {
            objectName: "copyAuditData"
            visible: audit.loaded
            glyph: Icons.contentCopy
            tooltip: "Copy audit data (JSON)"
            onClicked: audit.copyData()
        }
    }
    DetailBody {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        state: audit.state

        Flickable {
            id: page
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            AppScrollBar.vertical: AppScrollBar {}

            Column {
                id: column
                x: 20
                y: 20
                width: page.width - 40
                spacing: 14
                AppText {
                    text: "Details"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: audit.details
                    delegate: Row {
                        id: detail
                        required property string label
                        required property string value
                        width: column.width
                        spacing: 8
                        AppText {
                            width: 110
                            text: detail.label
                            color: AppColors.textSecondary
                            font.pixelSize: 13
                        }
                        TextEdit {
                            width: parent.width - 118
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            text: detail.value
                            color: AppColors.text
                            font.family: AppTheme.family
                            font.pixelSize: 13
                        }
                    }
                }
                Item { width: 1; height: 8 }
                AppText {
                    text: "AUDIT DATA"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.4
                }
                AppText {
                    objectName: "noAuditData"
                    visible: !audit.hasData
                    text: "No data"
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
                JsonTree {
                    objectName: "auditTree"
                    visible: audit.hasData
                    width: parent.width
                    model: audit.tree
                }
            }
        }
    }
}
