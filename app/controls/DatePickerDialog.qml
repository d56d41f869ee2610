import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A calendar in a dialog: the month's days, arrows (or Page Up / Page Down) between months,
// the arrow keys to move the selection, Return or "OK" to pick, Escape or "Cancel" to leave
// the value as it was. Whoever opens it starts `picker` first.
AppDialog {
    id: dialog
    readonly property DatePicker picker: calendar
    signal picked()

    objectName: "datePicker"
    title: "Select date"
    fitWidth: 340
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: grid.forceActiveFocus()

    function accept() {
        dialog.picked();
        dialog.close();
    }

    DatePicker {
        id: calendar
    }

    contentItem: Column {
        spacing: 8
        Item {
            width: parent.width
            height: 36
            IconButton {
                objectName: "previousMonth"
                anchors.left: parent.left
                glyph: Icons.chevronLeft
                tooltip: "Previous month"
                enabled: calendar.canShowPrevious
                onClicked: calendar.showPrevious()
            }
            AppText {
                objectName: "monthHeading"
                anchors.centerIn: parent
                text: calendar.heading
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            IconButton {
                objectName: "nextMonth"
                anchors.right: parent.right
                glyph: Icons.chevronRight
                tooltip: "Next month"
                enabled: calendar.canShowNext
                onClicked: calendar.showNext()
            }
        }
        DayOfWeekRow {
            width: parent.width
            locale: grid.locale
            delegate: AppText {
                required property string shortName
                text: shortName
                color: AppColors.textSecondary
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            width: parent.width
            month: calendar.month
            year: calendar.year
            locale: Qt.locale("en_GB")
            focus: true
            Keys.onPressed: event => {
                const moves = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7 };
                if (event.key in moves)
                    calendar.moveDays(moves[event.key]);
                else if (event.key === Qt.Key_PageUp)
                    calendar.moveMonths(-1);
                else if (event.key === Qt.Key_PageDown)
                    calendar.moveMonths(1);
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    dialog.accept();
                else
                    return;
                event.accepted = true;
            }
            delegate: Rectangle {
                id: cell
                required property int day
                required property int month
                required property int year
                readonly property bool inMonth: month === grid.month
                readonly property bool usable: calendar.revision >= 0 && calendar.isEnabled(year, month, day)
                readonly property bool chosen: calendar.revision >= 0 && calendar.isSelected(year, month, day)
                objectName: "day:" + year + "-" + (month + 1) + "-" + day
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: chosen ? AppColors.primary : mouse.containsMouse && usable ? AppColors.surfaceHover : "transparent"
                border.width: calendar.revision >= 0 && calendar.isToday(year, month, day) && !chosen ? 1 : 0
                border.color: AppColors.primary
                opacity: !inMonth ? 0 : usable ? 1 : 0.35
                AppText {
                    anchors.centerIn: parent
                    text: cell.day
                    color: cell.chosen ? AppColors.onPrimary : AppColors.text
                    font.pixelSize: 13
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    enabled: cell.inMonth && cell.usable
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: calendar.select(cell.year, cell.month, cell.day)
                    onDoubleClicked: dialog.accept()
                }
            }
        }
        AppText {
            objectName: "selectedDay"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: calendar.selectedText
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "dateCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppPrimaryButton {
            objectName: "datePick"
            label: "OK"
            onPressed: dialog.accept()
        }
    }
}
