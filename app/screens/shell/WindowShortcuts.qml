import QtQuick
import QtQuick.Templates as T
import Corvane.Shell

// The keyboard of the signed-in window: the quick switcher (Ctrl+K), the shortcut help
// (Ctrl+/ or F1), back (Alt+Left, or Escape on a page opened over another), and what the page
// on top offers: refresh (F5, Ctrl+R), new (Ctrl+N) and search (Ctrl+F). A page offers an
// action by having a function of that name.
Item {
    id: keys
    objectName: "windowShortcuts"
    required property PageStack pages
    // An open popup takes Escape for itself: it closes, the page stays.
    readonly property bool popupOpen: T.Overlay.overlay !== null && T.Overlay.overlay.children.length > 0

    // Calls the page's `name` function when it has one; whether it had.
    function ask(name) {
        const page = keys.pages.topPage();
        if (!page || typeof page[name] !== "function")
            return false;
        page[name]();
        return true;
    }
    function offers(name) {
        const page = keys.pages.topPage();
        return !!page && typeof page[name] === "function";
    }
    // Escape in a text field leaves the field (the text stays); a second one goes back. The
    // focus goes back to where the field's scope keeps it, so a list on the page has its keys.
    function leaveOrGoBack() {
        const focused = keys.Window.activeFocusItem;
        if (focused && "cursorPosition" in focused) {
            focused.focus = false;
            return;
        }
        AppRoot.router.back();
    }
    function showHelp() {
        guide.show(offers("refresh"), offers("newItem") || offers("newTicket"), offers("focusSearch"),
                   AppRoot.router.canGoBack, offers("sendComment"), offers("openCurrentRow"));
        help.open();
    }

    QuickSwitcher {
        id: switcher
        objectName: "quickSwitcherModel"
        isAdmin: AppRoot.shell.isAdmin
    }
    ShortcutGuide {
        id: guide
    }
    QuickSwitcherDialog {
        switcher: switcher
    }
    ShortcutHelpDialog {
        id: help
        guide: guide
    }

    Shortcut {
        sequence: "Ctrl+K"
        onActivated: switcher.open()
    }
    Shortcut {
        sequences: ["Ctrl+/", "F1"]
        onActivated: keys.showHelp()
    }
    Shortcut {
        sequence: "Alt+Left"
        enabled: AppRoot.router.canGoBack
        onActivated: AppRoot.router.back()
    }
    Shortcut {
        sequence: "Escape"
        enabled: AppRoot.router.canGoBack && !keys.popupOpen
        onActivated: keys.leaveOrGoBack()
    }
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: keys.ask("refresh")
    }
    Shortcut {
        sequence: "Ctrl+N"
        onActivated: keys.ask("newItem") || keys.ask("newTicket")
    }
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: keys.ask("focusSearch")
    }
}
