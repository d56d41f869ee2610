import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// A record list screen: the header (search or title, the family's filters, the add button),
// the list body with its cards, the form dialog (built when first opened) and the questions.
// A family's screen names its view model, its texts and, where its cards differ, its delegate.
Rectangle {
    id: screen
    property var params: ({})
    property string location
    required property RecordListViewModel vm
    property string hint
    property string title
    // A page title above the header, with a refresh button.
    property string pageTitle
    property string addLabel: "Add"
    property bool searchable: true
    property bool addable: true
    property int bottomSpace: 16
    property string emptyText
    // Names of the standard card ("<cardName>:<id>") and of the form dialog, for tests.
    property string cardName: "recordCard"
    property string formName: "recordForm"
    property color badgeTint: AppColors.primary
    // Filter controls between the search field and the add button.
    default property alias filters: header.filters
    // A row of its own below the header's first.
    property alias secondRow: header.secondRow
    property Component delegate: standardCard

    color: AppColors.background

    // What the window's shortcuts ask of the page on top: F5, Ctrl+N, Ctrl+F and Return on the
    // list.
    function refresh() { screen.vm.refresh() }
    function openCurrentRow() { listBody.openCurrentRow() }
    function newItem() {
        if (screen.addable)
            screen.vm.add();
    }
    function focusSearch() { header.focusSearch() }

    PageHeader {
        id: pageHeader
        visible: screen.pageTitle.length > 0
        height: visible ? implicitHeight : 0
        width: parent.width
        title: screen.pageTitle
        IconButton {
            objectName: "pageRefresh"
            glyph: Icons.refresh
            tooltip: "Refresh"
            onClicked: screen.vm.refresh()
        }
    }
    RecordHeader {
        id: header
        vm: screen.vm
        anchors.top: pageHeader.bottom
        width: parent.width
        hint: screen.hint
        title: screen.title
        addLabel: screen.addLabel
        searchable: screen.searchable
        addable: screen.addable
        onAdd: screen.vm.add()
    }
    RecordListBody {
        id: listBody
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: screen.vm
        emptyText: screen.emptyText
        bottomSpace: screen.bottomSpace
        delegate: screen.delegate
    }
    Component {
        id: standardCard
        RecordCard {
            objectName: screen.cardName + ":" + key
            width: ListView.view.width - 32
            badgeTint: screen.badgeTint
            onEdit: screen.vm.edit(key)
            onRemove: screen.vm.requestDelete(key)
        }
    }
    RecordFormHost {
        form: screen.vm.form
        dialogName: screen.formName
    }
    RecordQuestions {
        bridge: screen.vm.questions
    }
}
