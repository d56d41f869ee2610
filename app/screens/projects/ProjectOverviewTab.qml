import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Projects

// A project's overview: the stat tiles, the budget bar, the description, the team and the
// information rows, in a scrolling column.
Flickable {
    id: tab
    required property ProjectDetailViewModel vm

    objectName: "projectOverview"
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    AppScrollBar.vertical: AppScrollBar {}

    component Stat: Rectangle {
        id: stat
        property string glyph
        property string value
        property string label
        width: 150
        height: 92
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.border
        Column {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppIcon {
                glyph: stat.glyph
                size: 20
                color: AppColors.primary
            }
            AppText {
                text: stat.value
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            AppText {
                text: stat.label
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
        }
    }
    component Section: Column {
        id: section
        property string title
        default property alias body: bodyColumn.data
        width: parent.width
        spacing: 10
        AppText {
            text: section.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Column {
            id: bodyColumn
            width: parent.width
            spacing: 8
        }
    }
    component InfoRow: Row {
        id: info
        property string label
        property string value
        spacing: 8
        AppText {
            width: 90
            text: info.label
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
        AppText {
            text: info.value
            font.pixelSize: 13
        }
    }

    Column {
        id: column
        x: 20
        y: 20
        width: tab.width - 40
        spacing: 24

        Flow {
            width: parent.width
            spacing: 12
            Stat { objectName: "statMembers"; glyph: Icons.people; value: tab.vm.memberCount; label: "Members" }
            Stat { objectName: "statHours"; glyph: Icons.schedule; value: tab.vm.hoursLogged; label: "Hours Logged" }
            Stat { objectName: "statBudget"; visible: tab.vm.budget.length > 0; glyph: Icons.flag; value: tab.vm.budget; label: "Budget" }
        }
        Column {
            id: budgetBar
            objectName: "budgetBar"
            readonly property color tone: tab.vm.budgetTone === "red" ? AppColors.redAccent
                                          : tab.vm.budgetTone === "amber" ? "#FFC107" : AppColors.primary
            visible: tab.vm.showsBudgetBar
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: usageText.implicitHeight
                AppText {
                    text: "Budget usage"
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
                AppText {
                    id: usageText
                    objectName: "budgetPercent"
                    anchors.right: parent.right
                    text: tab.vm.budgetPercent
                    color: budgetBar.tone
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
            Rectangle {
                width: parent.width
                height: 8
                color: AppColors.alpha(budgetBar.tone, 0.15)
                Rectangle {
                    width: parent.width * tab.vm.budgetUsage
                    height: parent.height
                    color: budgetBar.tone
                }
            }
        }
        Section {
            visible: tab.vm.description.length > 0
            title: "Description"
            AppText {
                width: parent.width
                text: tab.vm.description
                color: AppColors.textSecondary
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }
        Section {
            visible: tab.vm.team.count > 0
            title: tab.vm.teamTitle
            Repeater {
                model: tab.vm.team
                delegate: Row {
                    id: member
                    required property string initial
                    required property string name
                    required property string email
                    required property string role
                    width: parent ? parent.width : 300
                    spacing: 12
                    Rectangle {
                        width: 32
                        height: 32
                        color: AppColors.alpha(AppColors.primary, 0.12)
                        AppText {
                            anchors.centerIn: parent
                            text: member.initial
                            color: AppColors.primary
                            font.weight: Font.Bold
                        }
                    }
                    Column {
                        width: parent.width - 44 - roleTag.width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        AppText {
                            width: parent.width
                            text: member.name
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                        AppText {
                            width: parent.width
                            text: member.email
                            color: AppColors.textSecondary
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        id: roleTag
                        anchors.verticalCenter: parent.verticalCenter
                        width: roleText.implicitWidth + 12
                        height: 20
                        color: AppColors.alpha(AppColors.primary, 0.08)
                        AppText {
                            id: roleText
                            anchors.centerIn: parent
                            text: member.role
                            color: AppColors.primaryLight
                            font.pixelSize: 11
                        }
                    }
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            InfoRow { visible: tab.vm.manager.length > 0; label: "Manager"; value: tab.vm.manager }
            InfoRow { label: "Tenant ID"; value: tab.vm.tenantId }
            InfoRow { label: "Created"; value: tab.vm.created }
        }
    }
}
