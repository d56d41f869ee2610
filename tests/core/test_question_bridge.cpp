// Questions through the dialog bridge: each answer resumes the question it was given for, and a
// bridge that goes away dismisses what it still had open.
#include "async/await.h"
#include "ui/question_bridge.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace corvane;

// Each question's result lands in an optional, so a test can tell an answer that has not come yet
// from one that came empty.
class TestQuestionBridge : public QObject {
    Q_OBJECT

private slots:
    void answersReachOnlyTheirOwnQuestion()
    {
        QuestionBridge bridge;
        QSignalSpy asked(&bridge, &QuestionBridge::asked);
        std::optional<QVariant> first, second;
        bridge.ask("confirm", {{"title", "Delete ticket"}}).start(&bridge, [&](QVariant v) { first = v; }, [](std::exception_ptr) {});
        bridge.ask("prompt", {{"title", "Rename ticket"}}).start(&bridge, [&](QVariant v) { second = v; }, [](std::exception_ptr) {});
        QCOMPARE(asked.size(), 2);
        QCOMPARE(bridge.openQuestions(), 2);
        // The signal carries the id first and the kind second; the id is what answer() takes to
        // find its question again.
        const int firstId = asked.at(0).at(0).toInt();
        const int secondId = asked.at(1).at(0).toInt();
        QVERIFY(firstId != secondId);
        QCOMPARE(asked.at(1).at(1).toString(), QStringLiteral("prompt"));

        // The newer question is answered first, so matching answers by the order of asking would
        // resume the wrong one.
        bridge.answer(secondId, QStringLiteral("New title"));
        QTRY_VERIFY(second.has_value());
        QCOMPARE(second->toString(), QStringLiteral("New title"));
        QVERIFY(!first.has_value());
        QCOMPARE(bridge.openQuestions(), 1);

        bridge.answer(secondId, QStringLiteral("late"));  // already answered: nothing
        // The late answer goes in before this one, so the checks below also show that it neither
        // replaced "New title" nor used up the first question.
        bridge.answer(firstId, true);
        QTRY_VERIFY(first.has_value());
        QCOMPARE(first->toBool(), true);
        QCOMPARE(second->toString(), QStringLiteral("New title"));
        QCOMPARE(bridge.openQuestions(), 0);
    }

    void aBridgeThatGoesAwayDismissesItsQuestions()
    {
        QObject owner;
        std::optional<QVariant> answer;
        auto* bridge = new QuestionBridge;
        bridge->ask("confirm", {}).start(&owner, [&](QVariant v) { answer = v; }, [](std::exception_ptr) {});
        delete bridge;
        QTRY_VERIFY(answer.has_value());
        // A dismissal is an answer holding an invalid QVariant, so it cannot be mistaken for a
        // "no", which would be a valid false.
        QVERIFY(!answer->isValid());
    }
};

QTEST_GUILESS_MAIN(TestQuestionBridge)
#include "test_question_bridge.moc"
