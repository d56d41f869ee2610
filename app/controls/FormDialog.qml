import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A modal form: a title, a scrolling column of fields, "Cancel" and a filled primary button that
// shows a spinner while `saving`. Closing it any other way counts as cancelling.
AppDialog {
    id: dialog
    property string submitLabel: "Save"
    property bool saving: false
    property int formWidth: 400
    default property alias fields: column.data
    signal submitted()
    signal cancelled()

    fitWidth: formWidth
    height: Math.min(implicitHeight, windowHeight - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Flickable {
        id: scroller
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        AppScrollBar.vertical: AppScrollBar { policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
        Column {
            id: column
            // Clear of the scroll bar when there is one.
            width: scroller.width - (scroller.contentHeight > scroller.height ? 14 : 0)
            spacing: 12
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "formCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: { dialog.cancelled(); dialog.close(); }
        }
        AppPrimaryButton {
            objectName: "formSubmit"
            label: dialog.submitLabel
            loading: dialog.saving
            onPressed: dialog.submitted()
        }
    }
}
