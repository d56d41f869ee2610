import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A drop-down of a record form (a value set, the tenants, the users, the assets). It shows the
// form's value only when its list has it; the value is still what is sent. While a list read
// from the server is not there, its look decides: the leading entry alone (plain), a box with a
// spinner (spinner) or a thin bar (bar); on failure a line says so.
FieldBox {
    id: root
    required property RecordForm form
    required property string key
    required property string look
    required property QtObject options
    required property int optionIndex
    required property string optionText
    required property bool loading
    required property bool failed
    required property string failedText
    required property bool editable

    OptionDropDown {
        objectName: root.key + "Picker"
        width: parent.width
        visible: root.look === "plain" || (!root.loading && !root.failed)
        enabled: root.editable
        model: root.options
        textRole: "label"
        currentIndex: root.optionIndex
        displayText: root.optionText
        textColor: root.editable ? AppColors.text : AppColors.textSecondary
        onActivated: index => root.form.choose(root.key, index)
    }
    Item {
        visible: root.look === "spinner" && root.loading
        width: parent.width
        height: 44
        Spinner {
            anchors.centerIn: parent
            width: 18
            height: 18
            color: AppColors.primary
        }
    }
    ThinProgressBar {
        visible: root.look === "bar" && root.loading
        width: parent.width
    }
    AppText {
        objectName: root.key + "Failed"
        visible: root.look !== "plain" && root.failed && !root.loading
        text: root.failedText
        color: root.look === "bar" ? AppColors.redAccent : AppColors.textSecondary
        font.pixelSize: 13
    }
}
