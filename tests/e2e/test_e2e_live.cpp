// The ticket pages as someone else comments, with the whole client against the real development
// server and a notification daemon on a private session bus: a comment on the open ticket shows
// on the page without touching the composer or the scroll, and the desktop notification still
// comes; a comment on another ticket marks its row in the list until it is opened.

#include "e2e_client.h"
#include "fake_notification_server.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "screens/tickets/tickets_view_model.h"
#include "services/comment_stream.h"
#include "services/live_services.h"
#include "state/keyed_rows_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

const QString kAnna = QStringLiteral("anna.conti@acme.example");
const QString kAdmin = QStringLiteral("admin@corvane.it");
// The page follows the comment feed (no polling), so the comment shows as soon as the feed's
// event arrives; the bound only keeps a hang from holding up the run, never a speed check.
constexpr int kShownWithinMs = 20000;

const KeyedRowsModel::Row* rowWhere(const KeyedRowsModel* model, const QString& role, const QVariant& value)
{
    for (const KeyedRowsModel::Row& row : model->rows())
        if (row.values.value(role) == value)
            return &row;
    return nullptr;
}

}  // namespace

class TestE2eLive : public QObject {
    Q_OBJECT

    E2eClient client;
    QDBusConnection daemonConnection{QString()};
    FakeNotificationServer daemon;
    QList<qint64> annasTickets;

    Router& router() const { return client.router(); }

    template <typename T>
    T* loaded(const QString& name) const
    {
        T* vm = nullptr;
        settle([&] { return (vm = client.find<T>(name)) && vm->state()->status() == AsyncState::Ready; }, 20000);
        return vm && vm->state()->status() == AsyncState::Ready ? vm : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Comments come from the administrator; Anna watches.
        QVERIFY(client.prepare(kAdmin));
        daemonConnection = client.bus->serveNotifications(&daemon);
        QVERIFY(daemonConnection.isConnected());
        QVERIFY(client.start());
        QVERIFY(settle([&] { return AppRoot::current()->ready() && router().location() == u"/login"; }));
        client.window()->setWindowStates(Qt::WindowNoState);
        client.window()->resize(1280, 560);
        QString why;
        QVERIFY2(client.signInThroughTheScreen(kAnna, kAnna, &why), qPrintable(why));
        const Json mine = runUntilDone(ApiClient::instance().getTickets(QStringLiteral("mine")));
        for (const Json& t : mine.at("tickets"))
            annasTickets << t.at("id").get<qint64>();
        QVERIFY(annasTickets.size() >= 2);
        // The feed is up once the server's "ready" has been stored as its cursor.
        QVERIFY(settle([] { return runUntilDone(Storage::instance().getString("comment_feed_since")).has_value(); },
                       20000));
    }

    void aCommentShowsOnTheOpenTicketAndTheComposerKeepsItsText()
    {
        const qint64 id = annasTickets.at(0);
        router().go(QStringLiteral("/tickets/%1").arg(id));
        TicketDetailViewModel* vm = loaded<TicketDetailViewModel>("ticketDetailViewModel");
        QVERIFY(vm);
        const QString typed = QStringLiteral("Sto scrivendo la risposta");
        client.typeInto("commentField", typed);
        QCOMPARE(vm->composerText(), typed);
        QQuickItem* scroller = client.await<QQuickItem>("detailScroller");
        QVERIFY(scroller);
        const qreal room = scroller->property("contentHeight").toReal() - scroller->height();
        if (room > 0)
            scroller->setProperty("contentY", std::min<qreal>(room, 40));
        const qreal scrolled = scroller->property("contentY").toReal();
        const qsizetype notificationsBefore = daemon.posted.size();

        const Json posted =
            runUntilDone(client.checker->addComment(id, QStringLiteral("Il tecnico passa alle 15"), false));
        const qint64 commentId = posted.at("id").get<qint64>();
        QVERIFY2(settle([&] { return vm->comments()->find(commentId) != nullptr; }, kShownWithinMs),
                 "the comment did not show");
        QVERIFY(rowWhere(vm->comments(), "body", QStringLiteral("Il tecnico passa alle 15")));
        QVERIFY(vm->comments()->find(commentId)->values.value("fresh").toBool());
        QCOMPARE(vm->composerText(), typed);
        QQuickItem* field = client.find<QQuickItem>("commentField");
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), typed);
        QCOMPARE(scroller->property("contentY").toReal(), scrolled);
        QVERIFY(settle([&] { return daemon.posted.size() == notificationsBefore + 1; }, 20000));
        QVERIFY(daemon.posted.last().body.endsWith(u": Il tecnico passa alle 15"));
    }

    void aCommentOnAnotherTicketMarksItsRowUntilOpened()
    {
        router().go(QStringLiteral("/tickets?scope=mine"));
        QPointer<TicketsViewModel> list = loaded<TicketsViewModel>("ticketsViewModel");
        QVERIFY(list);
        const qint64 id = annasTickets.at(1);
        const auto marked = [&] {
            const KeyedRowsModel::Row* row = list ? list->rowModel()->find(id) : nullptr;
            return row && row->values.value("newActivity").toBool();
        };
        QVERIFY(!marked());
        runUntilDone(client.checker->addComment(id, QStringLiteral("Aggiornamento"), false));
        QVERIFY(settle(marked, 20000));
        QVERIFY(!list->rowModel()->find(annasTickets.at(0))->values.value("newActivity").toBool());

        router().push(QStringLiteral("/tickets/%1").arg(id));
        QVERIFY(loaded<TicketDetailViewModel>("ticketDetailViewModel"));
        QVERIFY(router().back());
        QVERIFY(list = loaded<TicketsViewModel>("ticketsViewModel"));
        QVERIFY(settle([&] { return !marked(); }));
    }

    void cleanupTestCase()
    {
        commentStreamProvider().stop();
        client.engine.reset();
    }
};

QTEST_MAIN(TestE2eLive)
#include "test_e2e_live.moc"
