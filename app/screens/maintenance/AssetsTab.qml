import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Maintenance

// The assets: "Maintenance Assets" and "Add Asset", then the cards.
Item {
    id: tab
    required property AssetsViewModel vm

    objectName: "assetsTab"

    RecordHeader {
        id: header
        vm: tab.vm
        width: parent.width
        searchable: false
        title: "Maintenance Assets"
        addLabel: "Add Asset"
        onAdd: tab.vm.add()
    }
    RecordListBody {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: tab.vm
        emptyText: "No assets found"
        delegate: AssetCard {
            width: ListView.view.width - 32
            onEdit: tab.vm.edit(key)
            onRemove: tab.vm.requestDelete(key)
        }
    }
}
