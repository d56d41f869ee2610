#pragma once

#include "async/task.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

namespace detail {
class PendingQuestion;
}

// Questions a view model asks the user through the screen's dialogs. Every question carries its
// own id, and an answer resumes only the question with that id, so two open dialogs never answer
// each other's questions.
class QuestionBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by view models")
public:
    using QObject::QObject;
    ~QuestionBridge() override;

    // Shows a dialog of `kind` ("confirm", "prompt" or a screen's own) and yields its answer; an
    // invalid value when it was dismissed or the bridge went away.
    Task<QVariant> ask(QString kind, QVariantMap args);
    int openQuestions() const { return int(m_open.size()); }

    // The dialog of question `id` closed with `value` (null or invalid: dismissed).
    Q_INVOKABLE void answer(int id, const QVariant& value);

signals:
    void asked(int id, const QString& kind, const QVariantMap& args);

private:
    int m_nextId = 1;
    QHash<int, QPointer<detail::PendingQuestion>> m_open;
};

// The "deleteRecord" confirmation with its title and question; true once the user confirmed.
Task<bool> confirmDelete(QuestionBridge& questions, QString title, QString message);

}  // namespace corvane
