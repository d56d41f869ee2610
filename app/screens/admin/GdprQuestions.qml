import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Admin

// The GDPR screen's question: the erase confirmation.
Item {
    id: root
    required property QuestionBridge bridge

    QuestionHost {
        id: host
        bridge: root.bridge
        onOtherQuestion: (id, kind, args) => {
            if (kind === "eraseUser")
                host.show(eraseComponent, id, { email: args.email ?? "" });
            else
                host.bridge.answer(id, null);
        }
    }
    Component {
        id: eraseComponent
        EraseUserDialog {}
    }
}
