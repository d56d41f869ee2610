import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Quotes

// One quote: "Reload", the summary as last loaded, the whole quote as a form on the page and
// "Save Changes".
Rectangle {
    id: screen
    objectName: "quoteDetailScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    function refresh() { bar.refresh() }

    QuoteDetailViewModel {
        id: quote
        objectName: "quoteDetailViewModel"
        recordId: parseInt(screen.params.id ?? "0")
    }

    DetailTopBar {
        id: bar
        width: parent.width
        vm: quote
        editable: false
        deletable: false
        refreshTip: "Reload"
        refreshEnabled: !quote.form.saving
    }
    DetailBody {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        state: quote.state
        spinnerWhileLoading: true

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
                width: Math.min(page.width - 40, 760)
                spacing: 20
                QuoteSummaryCard {
                    width: parent.width
                    vm: quote
                }
                RecordFormFields {
                    form: quote.form
                }
                AppPrimaryButton {
                    objectName: "saveQuote"
                    width: parent.width
                    height: 46
                    glyph: Icons.save
                    label: "Save Changes"
                    loadingLabel: "Saving…"
                    loading: quote.form.saving
                    onPressed: quote.form.submit()
                }
            }
        }
    }
}
