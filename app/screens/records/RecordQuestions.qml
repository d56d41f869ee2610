import QtQuick
import Corvane.Core
import Corvane.Controls

// The questions of a record screen's view model: the delete confirmation, and the shared kinds.
Item {
    id: root
    required property QuestionBridge bridge

    QuestionHost {
        id: host
        bridge: root.bridge
        onOtherQuestion: (id, kind, args) => {
            if (kind === "deleteRecord")
                host.show(deleteComponent, id, { title: args.title ?? "", message: args.message ?? "" });
            else
                host.bridge.answer(id, null);
        }
    }
    Component {
        id: deleteComponent
        DeleteConfirmDialog {}
    }
}
