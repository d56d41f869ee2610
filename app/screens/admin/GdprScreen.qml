import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Admin

// GDPR tools: find a person on the left; their export on the right (copyable as JSON); erase
// after a confirmation. Narrow windows stack the two.
Rectangle {
    id: screen
    objectName: "gdprScreen"
    property var params: ({})
    property string location
    readonly property bool narrow: width < 760

    color: AppColors.background

    GdprViewModel {
        id: gdpr
        objectName: "gdprViewModel"
    }

    PageHeader {
        id: header
        width: parent.width
        title: "GDPR Tools"
    }
    Item {
        id: panel
        anchors.top: header.bottom
        width: screen.narrow ? parent.width : 360
        height: screen.narrow ? Math.min(column.implicitHeight + 32, (parent.height - header.height) / 2) : parent.height - header.height

        Flickable {
            anchors.fill: parent
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: column
                x: 16
                y: 16
                width: panel.width - 32
                spacing: 10
                AppText {
                    text: "Search user"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Row {
                    width: parent.width
                    spacing: 8
                    AppTextField {
                        objectName: "gdprSearch"
                        width: parent.width - searchButton.width - 8
                        hint: "Email or name…"
                        text: gdpr.search
                        onTextEdited: gdpr.search = text
                        onSubmitted: gdpr.find()
                    }
                    AppPrimaryButton {
                        id: searchButton
                        objectName: "gdprFind"
                        width: 44
                        glyph: Icons.search
                        loading: gdpr.searching
                        onPressed: gdpr.find()
                    }
                }
                ThinProgressBar {
                    width: parent.width
                    visible: gdpr.searching
                }
                AppText {
                    visible: gdpr.error.length > 0
                    width: parent.width
                    text: gdpr.error
                    color: AppColors.redAccent
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "gdprCount"
                    visible: gdpr.resultsText.length > 0
                    text: gdpr.resultsText
                    color: AppColors.textSecondary
                    font.pixelSize: 12
                }
                Repeater {
                    model: gdpr.results
                    delegate: Rectangle {
                        id: tile
                        required property var key
                        required property string name
                        required property string email
                        readonly property bool selected: gdpr.selectedId === key
                        objectName: "gdprUser:" + key
                        width: column.width
                        height: 56
                        color: selected ? AppColors.alpha(AppColors.primary, 0.08) : mouse.containsMouse ? AppColors.surfaceHover : AppColors.surface
                        border.width: 1
                        border.color: selected ? AppColors.alpha(AppColors.primary, 0.3) : AppColors.border
                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: gdpr.showExport(tile.key)
                        }
                        Column {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 100
                            AppText {
                                width: parent.width
                                text: tile.name
                                font.pixelSize: 14
                                elide: Text.ElideRight
                            }
                            AppText {
                                width: parent.width
                                text: tile.email
                                color: AppColors.textSecondary
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            IconButton {
                                objectName: "gdprExport"
                                glyph: Icons.download
                                tooltip: "Export (Art. 15)"
                                onClicked: gdpr.showExport(tile.key)
                            }
                            IconButton {
                                objectName: "gdprErase"
                                glyph: Icons.deleteForever
                                tooltip: "Erase (Art. 17)"
                                color: AppColors.redAccent
                                onClicked: gdpr.requestErase(tile.key)
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: divider
        anchors.top: screen.narrow ? panel.bottom : header.bottom
        anchors.left: screen.narrow ? parent.left : panel.right
        width: screen.narrow ? parent.width : 1
        height: screen.narrow ? 1 : parent.height - header.height
        color: AppColors.border
    }
    Item {
        id: exportArea
        anchors.top: screen.narrow ? divider.bottom : header.bottom
        anchors.left: screen.narrow ? parent.left : divider.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            anchors.centerIn: parent
            width: 32
            height: 32
            stroke: 3
            color: AppColors.primary
            visible: gdpr.exporting
        }
        Column {
            objectName: "exportPlaceholder"
            anchors.centerIn: parent
            visible: !gdpr.exporting && !gdpr.hasExport
            spacing: 12
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: Icons.privacyTip
                size: 56
                color: AppColors.textSecondary
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Select a user and click export to preview their data"
                color: AppColors.textSecondary
                font.pixelSize: 13
            }
        }
        Item {
            anchors.fill: parent
            anchors.margins: 16
            visible: !gdpr.exporting && gdpr.hasExport
            Item {
                id: exportHeader
                width: parent.width
                height: 52
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        objectName: "exportTitle"
                        text: gdpr.exportTitle
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    AppText {
                        objectName: "exportedAt"
                        text: "Exported at: " + gdpr.exportedAt
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                    }
                }
                AppOutlinedButton {
                    objectName: "copyExport"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Copy JSON"
                    onPressed: gdpr.copyJson()
                }
            }
            Rectangle {
                anchors.top: exportHeader.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                width: parent.width
                color: AppColors.inputFill
                border.width: 1
                border.color: AppColors.border
                Flickable {
                    id: jsonView
                    anchors.fill: parent
                    anchors.margins: 1
                    contentWidth: json.paintedWidth + 24
                    contentHeight: json.paintedHeight + 24
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    AppScrollBar.vertical: AppScrollBar {}
                    TextEdit {
                        id: json
                        objectName: "exportJson"
                        x: 12
                        y: 12
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: gdpr.exportText
                        color: AppColors.text
                        font.family: "monospace"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
    GdprQuestions {
        bridge: gdpr.questions
    }
}
