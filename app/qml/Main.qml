import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The one window: the splash until the session and the appearance settings are known, then
// the routed application.
ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: false
    title: AppRoot.ready ? AppRoot.title : "Corvane"
    color: AppColors.background
    Behavior on color { ColorAnimation { duration: AppTheme.themeAnimation; easing.type: Easing.Linear } }

    font.family: AppTheme.familyFor(AppRoot.ready ? AppRoot.fontId : "space_grotesk")
    font.pixelSize: 14
    // The QML tools of this Qt know no locale type.
    locale: Qt.locale("en_US")  // qmllint disable type
    palette {
        window: AppColors.background
        windowText: AppColors.text
        base: AppColors.inputFill
        text: AppColors.text
        button: AppColors.surface
        buttonText: AppColors.text
        highlight: AppColors.primary
        highlightedText: AppColors.onPrimary
        toolTipBase: AppColors.surface
        toolTipText: AppColors.text
        placeholderText: AppColors.textHint
        mid: AppColors.border
        dark: AppColors.border
    }

    Loader {
        id: body
        objectName: "rootBody"
        anchors.fill: parent
        // The routed application by address: it is compiled when it is first shown, so the
        // splash does not wait for the shell and everything it uses.
        source: AppRoot.ready ? "RoutedApp.qml" : "Splash.qml"
    }

    // The desktop's usual quit, also where no tray icon offers "Esci".
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: AppRoot.quit()
    }

    MessageBar {
        id: messageBar
        objectName: "messageBar"
        z: 100
    }

    Connections {
        target: Messages
        function onShown(text) { messageBar.show(text) }
        function onShownColored(text, color) { messageBar.show(text, color) }
    }
}
