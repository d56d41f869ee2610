import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Widgets
import Corvane.Tickets

// One ticket: header, then the info panel beside (wide) or above (narrow) the content and the
// comment composer.
Rectangle {
    id: screen
    objectName: "ticketDetailScreen"
    property var params: ({})
    property string location
    // The window's width, like the shell's: from 600 up the page sits beside the sidebar and
    // still gets the wide layout.
    readonly property bool narrow: Window.width < 600

    color: AppColors.background

    TicketDetailViewModel {
        id: vm
        objectName: "ticketDetailViewModel"
        ticketId: parseInt(screen.params.id ?? "0")
        onMessage: (text, error) => error ? errorBar.show(text, AppColors.redAccent) : Messages.show(text)
        onImagesRequested: (urls, index) => lightbox.show(urls, index)
    }
    readonly property bool loaded: vm.state.status === AsyncState.Ready

    // What the window's shortcuts ask of the page on top (Ctrl+Return itself is the comment
    // field's; the help lists it where a page offers it).
    function refresh() { vm.refresh() }
    function sendComment() { vm.send() }

    TicketDetailHeader {
        id: header
        width: parent.width
        vm: vm
    }

    Flickable {
        id: sideways
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: body.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: interactive
        // Always drawn while there is more to the side: nothing else says so.
        AppScrollBar.horizontal: AppScrollBar { policy: sideways.interactive ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

        Item {
            id: body
            // Just over the breakpoint the sidebar leaves the wide layout little room: the
            // content keeps a readable width and the page scrolls sideways instead.
            width: screen.loaded && !screen.narrow ? Math.max(sideways.width, 260 + 1 + 320) : sideways.width
            height: sideways.height

            Spinner {
                visible: vm.state.status === AsyncState.Loading
                anchors.centerIn: parent
                color: AppColors.primary
            }
            AppText {
                objectName: "detailError"
                visible: vm.state.status === AsyncState.Error
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: vm.state.error
                color: AppColors.error
                font.pixelSize: 14
            }

            TicketInfoPanel {
                id: panel
                visible: screen.loaded && !screen.narrow
                height: parent.height
                vm: vm
            }
            Rectangle {
                id: divider
                visible: panel.visible
                anchors.left: panel.right
                width: 1
                height: parent.height
                color: AppColors.border
            }
            TicketMobileInfoRow {
                id: mobileRow
                visible: screen.loaded && screen.narrow
                width: parent.width
                vm: vm
            }
            Rectangle {
                id: mobileDivider
                visible: mobileRow.visible
                anchors.top: mobileRow.bottom
                width: parent.width
                height: 1
                color: AppColors.border
            }
            TicketCommentThread {
                id: scroller
                objectName: "detailScroller"
                visible: screen.loaded
                anchors.left: screen.narrow ? parent.left : divider.right
                anchors.right: parent.right
                anchors.top: screen.narrow ? mobileDivider.bottom : parent.top
                anchors.bottom: composer.top
                vm: vm
                narrow: screen.narrow
            }
            CommentInput {
                id: composer
                visible: screen.loaded
                anchors.left: scroller.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                vm: vm
            }
        }
    }

    MessageBar {
        id: errorBar
        objectName: "errorBar"
        z: 50
    }

    QuestionHost {
        bridge: vm.questions
        onOtherQuestion: (id, kind) => {
            if (kind === "reopen")
                reopen.ask(id);
            else if (kind === "review")
                review.ask(id);
        }
    }
    PromptReopenDialog { id: reopen; vm: vm }
    TicketDetailReviewDialog { id: review; vm: vm }
    ImageLightbox { id: lightbox }
}
