import QtQuick
import Corvane.Core
import Corvane.Controls

// Shows a view model's questions: a confirmation, a text prompt or a choice of its own for each one, so
// two open questions never share a dialog; each answer goes back with its question's id. Kinds
// it does not know reach the screen through `otherQuestion`.
Item {
    id: host
    required property QuestionBridge bridge
    signal otherQuestion(int id, string kind, var args)

    Component {
        id: confirmComponent
        ConfirmDialog {}
    }
    Component {
        id: promptComponent
        PromptDialog {}
    }
    Component {
        id: choiceComponent
        ChoiceDialog {}
    }

    function show(component, id, props) {
        const dialog = component.createObject(host.parent, props);
        dialog.answered.connect(value => {
            host.bridge.answer(id, value);
            dialog.destroy();
        });
        dialog.open();
    }

    Connections {
        target: host.bridge
        function onAsked(id, kind, args) {
            if (kind === "confirm")
                host.show(confirmComponent, id, {
                    title: args.title ?? "",
                    message: args.message ?? "",
                    confirmLabel: args.confirmLabel ?? "Delete"
                });
            else if (kind === "prompt")
                host.show(promptComponent, id, {
                    title: args.title ?? "",
                    text: args.text ?? "",
                    maxLines: args.maxLines ?? 1,
                    maxLength: args.maxLength ?? 0
                });
            else if (kind === "choose")
                host.show(choiceComponent, id, {
                    title: args.title ?? "",
                    options: args.options ?? [],
                    current: args.current ?? ""
                });
            else
                host.otherQuestion(id, kind, args);
        }
    }
}
