import QtQuick
import Corvane.Core
import Corvane.Controls

// The questions of a record screen's view model: the delete confirmation, and the shared kinds.
QuestionHost {
    id: host

    Component {
        id: deleteComponent
        DeleteConfirmDialog {}
    }
    onOtherQuestion: (id, kind, args) => {
        if (kind === "deleteRecord")
            host.show(deleteComponent, id, { title: args.title ?? "", message: args.message ?? "" });
        else
            host.bridge.answer(id, null);
    }
}
