/*
 * Lets a coroutine ask the user something and wait for the reply. ask() files a pending question
 * under a fresh id, announces it through a signal and suspends; answer() finds the question by
 * that id and settles it, which wakes the coroutine.
 */
#include "ui/question_bridge.h"

#include "async/await.h"

#include <memory>

namespace corvane {

namespace detail {

// One open question: settled once, with the dialog's answer or as dismissed.
class PendingQuestion : public QObject {
    Q_OBJECT
public:
    QVariant value;
    void settle(const QVariant& v)
    {
        // Stored before the signal, because the woken ask() reads it from here.
        value = v;
        emit settled();
    }

signals:
    void settled();
};

}  // namespace detail

QuestionBridge::~QuestionBridge()
{
    for (const auto& q : std::as_const(m_open))
        if (q)
            q->settle({});
}

Task<QVariant> QuestionBridge::ask(QString kind, QVariantMap args)
{
    const int id = m_nextId++;
    // The question lives in this frame, so a cancelled or finished ask leaves nothing behind.
    const auto question = std::make_unique<detail::PendingQuestion>();
    // Declared after the question, so it is destroyed first: the entry leaves m_open before the
    // question is deleted. The QPointer covers a bridge that went away during the wait.
    struct Forget {
        QPointer<QuestionBridge> bridge;
        int id;
        ~Forget()
        {
            if (bridge)
                bridge->m_open.remove(id);
        }
    } forget{this, id};
    m_open.insert(id, question.get());
    emit asked(id, kind, args);
    co_await waitForSignal(question.get(), &detail::PendingQuestion::settled);
    co_return question->value;
}

void QuestionBridge::answer(int id, const QVariant& value)
{
    // An id that is unknown or already finished yields a null pointer, and the answer is dropped.
    if (const auto q = m_open.value(id))
        q->settle(value);
}

Task<bool> confirmDelete(QuestionBridge& questions, QString title, QString message)
{
    const QString kind = QStringLiteral("deleteRecord");
    const QVariantMap question{{QStringLiteral("title"), std::move(title)}, {QStringLiteral("message"), std::move(message)}};
    const QVariant answer = co_await questions.ask(kind, question);
    // A dismissed dialog gives an invalid value, which converts to false, so only an explicit yes
    // confirms.
    co_return answer.toBool();
}

}  // namespace corvane

#include "question_bridge.moc"
