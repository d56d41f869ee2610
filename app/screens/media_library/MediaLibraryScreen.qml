import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Widgets
import Corvane.MediaLibrary

// The media library: search and the category filter, then the grid of files; images open in the
// full-screen viewer.
Rectangle {
    id: screen
    objectName: "mediaLibraryScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    MediaLibraryViewModel {
        id: media
        objectName: "mediaLibraryViewModel"
    }

    PageHeader {
        id: header
        width: parent.width
        title: "Media Library"
        IconButton {
            objectName: "pageRefresh"
            glyph: Icons.refresh
            tooltip: "Refresh"
            onClicked: media.refresh()
        }
    }
    Row {
        id: toolbar
        anchors.top: header.bottom
        x: 16
        topPadding: 12
        bottomPadding: 12
        width: parent.width - 32
        spacing: 10
        AppTextField {
            objectName: "mediaSearch"
            width: parent.width - (categories.visible ? categories.width + parent.spacing : 0)
            hint: "Search assets…"
            prefixGlyph: Icons.search
            text: media.search
            onTextEdited: media.search = text
        }
        OptionDropDown {
            id: categories
            objectName: "categoryFilter"
            visible: media.showsCategories
            width: 200
            model: media.categoryFilter.options
            textRole: "label"
            currentIndex: media.categoryFilter.index
            displayText: media.categoryFilter.label
            highlighted: media.categoryFilter.chosen
            onActivated: index => media.categoryFilter.choose(index)
        }
    }
    Item {
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Spinner {
            anchors.centerIn: parent
            width: 32
            height: 32
            stroke: 3
            color: AppColors.primary
            visible: media.state.status === AsyncState.Loading
        }
        AppText {
            objectName: "mediaError"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            visible: media.state.status === AsyncState.Error
            text: media.errorText
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "mediaEmpty"
            anchors.centerIn: parent
            visible: media.state.status === AsyncState.Empty
            text: "No media found"
            color: AppColors.textSecondary
        }
        GridView {
            id: grid
            objectName: "mediaGrid"
            readonly property int columns: Math.max(1, Math.ceil((width - 32 + 12) / (220 + 12)))
            readonly property real tile: (width - 32 - (columns - 1) * 12) / columns
            anchors.fill: parent
            anchors.leftMargin: 16
            visible: media.state.status === AsyncState.Ready
            clip: true
            cellWidth: tile + 12
            cellHeight: tile / 0.82 + 12
            bottomMargin: 16
            model: media.items
            boundsBehavior: Flickable.DragOverBounds
            onDraggingChanged: if (!dragging && contentY - originY < -64) media.refresh()
            AppScrollBar.vertical: AppScrollBar {}
            delegate: MediaCard {
                width: grid.tile
                height: grid.tile / 0.82
                onView: lightbox.show([url], 0)
                onCopy: media.copyUrl(key)
            }
        }
    }
    ImageLightbox {
        id: lightbox
    }
}
