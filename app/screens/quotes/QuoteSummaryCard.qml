import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Quotes

// The quote as last loaded: title and status, tags, and the rows with the one-shot total.
Rectangle {
    id: card
    required property QuoteDetailViewModel vm

    objectName: "quoteSummary"
    implicitHeight: column.implicitHeight + 32
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    component Row2: Row {
        id: row
        property string label
        property string value
        spacing: 8
        AppText {
            width: 110
            text: row.label
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
        AppText {
            text: row.value
            font.pixelSize: 13
        }
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10
        Row {
            spacing: 10
            AppText {
                width: Math.min(implicitWidth, column.width - badge.width - 10)
                text: card.vm.quoteTitle
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
            StatusBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                label: card.vm.statusLabel
                tone: card.vm.statusColor
            }
        }
        QuoteTags {
            width: parent.width
            tags: card.vm.tags
            version: card.vm.version
        }
        Row2 { label: "Customer"; value: card.vm.customer }
        Row2 { label: "Created by"; value: card.vm.createdBy }
        Row2 { objectName: "oneShotTotal"; label: "One-shot total"; value: card.vm.oneShotTotal }
        Row2 { visible: card.vm.deposit.length > 0; label: "Deposit"; value: card.vm.deposit }
        Row2 { label: "Items"; value: card.vm.items }
        Row2 { label: "Created"; value: card.vm.created }
        Row2 { visible: card.vm.updated.length > 0; label: "Updated"; value: card.vm.updated }
        Row2 { visible: card.vm.validUntil.length > 0; label: "Valid until"; value: card.vm.validUntil }
    }
}
