// The ticket screens and the dashboard as an admin sees them: the real QML, offscreen, with the
// process-wide session signed in to a real seeded corvane-server. Which layout each window
// width gets, the row actions of the ticket table, and a ticket's attachments with the viewer.

#include "screen_state.h"
#include "net/api_client.h"
#include "app_harness.h"
#include "qml_warnings.h"
#include "typing.h"
#include "dev_server.h"
#include "drafts/draft_store.h"
#include "fake_http_server.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "screens/tickets/tickets_view_model.h"
#include "services/ticket_activity.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

const QString kAdmin = QStringLiteral("admin@corvane.it");

QQuickItem* findUnder(QObject* root, const QString& name, bool visibleOnly = false)
{
    return qobject_cast<QQuickItem*>(AppHarness::findIn(root, name, [visibleOnly](QObject* o) {
        auto* item = qobject_cast<QQuickItem*>(o);
        return item && (!visibleOnly || item->isVisible());
    }));
}

// The texts a person can see under `root`; with a name, only those of items so named.
QStringList shownTexts(QQuickItem* root, const QString& name = {})
{
    QStringList out;
    if (!root->isVisible())
        return out;
    if (root->inherits("QQuickText") && (name.isEmpty() || root->objectName() == name))
        out << root->property("text").toString();
    for (QQuickItem* child : root->childItems())
        out << shownTexts(child, name);
    return out;
}

// Text items under `root` whose text holds `needle`, and how many of them render it as rich text.
std::pair<int, int> showingsOf(QQuickItem* root, const QString& needle)
{
    std::pair<int, int> out{0, 0};
    if (root->inherits("QQuickText") && root->property("text").toString().contains(needle)) {
        ++out.first;
        if (root->property("textFormat").toInt() != 0)  // Text.PlainText
            ++out.second;
    }
    for (QQuickItem* child : root->childItems()) {
        const auto [shown, rich] = showingsOf(child, needle);
        out.first += shown;
        out.second += rich;
    }
    return out;
}

QString updatedAt(const Json& ticket)
{
    return toQString(ticket.at("updatedAt").get<std::string>());
}

}  // namespace

class TestTicketsUi : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> server;
    QTemporaryDir config;
    std::unique_ptr<AppHarness> app;

    // A fresh application signed in as the admin, at `location`, in a window of `width`; with
    // `computer`, on that folder (another start on the same computer).
    [[nodiscard]] bool open(const QString& location, int width, int height = 800, const QString& computer = {})
    {
        app = std::make_unique<AppHarness>(computer);
        app->root.setAuth(false, authProvider().value().value());
        if (!app->mount())
            return false;
        app->resize(width, height);
        // The window takes the new size at once, its items when the platform's resize event
        // arrives; the layout choices follow the items.
        QQuickItem* content = app->window()->contentItem();
        if (!settle([&] { return content->width() == width && content->height() == height; }))
            return false;
        app->router().go(location);
        return app->router().location() == location;
    }

    QQuickItem* item(const QString& name)
    {
        QQuickItem* found = nullptr;
        settle([&] { return (found = app->find<QQuickItem>(name)) != nullptr; });
        return found;
    }

    // The list has loaded and faded in: a faded-out state takes no clicks.
    TicketsViewModel* listShown()
    {
        TicketsViewModel* vm = nullptr;
        QQuickItem* shown = nullptr;
        settle([&] {
            return (vm = app->find<TicketsViewModel>("ticketsViewModel")) && shownState(vm->state()) == u"list"
                && (shown = app->find<QQuickItem>("listState")) && shown->opacity() == 1.0;
        }, 20000);
        return vm && shownState(vm->state()) == u"list" && shown && shown->opacity() == 1.0 ? vm : nullptr;
    }

    static AsyncState* stateOf(QObject* vm) { return vm->property("state").value<AsyncState*>(); }
    static bool hasValue(QObject* vm) { return stateOf(vm)->hasValue(); }

    QObject* detailLoaded()
    {
        QObject* vm = nullptr;
        settle([&] { return (vm = app->find<QObject>("ticketDetailViewModel")) && hasValue(vm); }, 20000);
        return vm && hasValue(vm) ? vm : nullptr;
    }

    // Where `target` is on screen once pending layout has run: input lands on the items as they
    // are, and a list or positioner may still owe a layout pass after a resize or a new model.
    QPoint pointAt(QQuickItem* target, QPointF local = {-1, -1})
    {
        if (!QQuickTest::qWaitForPolish(app->window()))
            QTest::qFail("the layout never settled", __FILE__, __LINE__);
        if (local.x() < 0)
            local = QPointF(target->width() / 2, target->height() / 2);
        return target->mapToScene(local).toPoint();
    }
    void click(QQuickItem* target) { QTest::mouseClick(app->window(), Qt::LeftButton, {}, pointAt(target)); }

    // What the ticket page's composer shows: the field a person sees.
    QString composerShows()
    {
        QQuickItem* field = findUnder(app->window(), "commentField", true);
        return field ? field->property("text").toString() : QStringLiteral("<no field>");
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QmlWarnings::install();
        server = std::make_unique<DevServer>();
        QVERIFY(server->ok());
        // Read at the first use of the process-wide API client and store.
        qputenv("CORVANE_API_BASE_URL", server->baseUrl().toUtf8());
        qputenv("CORVANE_CONFIG_DIR", config.path().toUtf8());
        runUntilDone(ApiClient::instance().requestLoginCode(kAdmin));
        const Json reply = runUntilDone(ApiClient::instance().verifyLoginCode(kAdmin, server->latestCode(kAdmin)));
        runUntilDone(authProvider().login(toQString(reply.at("token").get<std::string>()), reply.at("user")));
        QVERIFY(authProvider().isAdmin());
    }
    void init() { QmlWarnings::list().clear(); }
    void cleanup()
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hooks::onUnauthorized = nullptr;
        hooks::onOpenTicket = nullptr;
        QVERIFY2(QmlWarnings::list().isEmpty(), qPrintable(QmlWarnings::list().join('\n')));
    }

    // The breakpoint is the window's, not the page's: the sidebar does not count against it.
    void listLayoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        QTest::newRow("760 is the table") << 760 << true;
        QTest::newRow("759 is the cards") << 759 << false;
        QTest::newRow("phone width is the cards") << 420 << false;
    }
    void listLayoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), width));
        TicketsViewModel* vm = listShown();
        QVERIFY(vm);
        QQuickItem* shown = item(table ? "ticketTable" : "ticketCards");
        QVERIFY(shown);
        QVERIFY(settle([&] { return shown->isVisible(); }));
        QVERIFY(!app->find<QQuickItem>(table ? "ticketCards" : "ticketTable"));
        QQuickItem* headerButton = item("headerNewTicket");
        QQuickItem* floatingButton = item("floatingNewTicket");
        QVERIFY(headerButton && floatingButton);
        QCOMPARE(headerButton->isVisible(), table);
        QCOMPARE(floatingButton->isVisible(), !table);
        if (!table)
            return;
        // At 760 the sidebar leaves the page less than the table's fixed columns: the title
        // keeps room of its own instead of running under the status column.
        QQuickItem* row = item("ticketRow:" + vm->rows().value(0).toMap().value("id").toString());
        QVERIFY(row);
        QVERIFY(QQuickTest::qWaitForPolish(app->window()));
        QQuickItem* title = findUnder(row, "rowTitle");
        QQuickItem* status = findUnder(row, "statusCell");
        QVERIFY(title && status);
        QVERIFY2(title->width() >= 150, qPrintable(QString::number(title->width())));
        QVERIFY(title->mapToScene({title->width(), 0}).x() <= status->mapToScene({0, 0}).x());
    }

    void detailLayoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("600 is wide") << 600 << true;
        QTest::newRow("599 is narrow") << 599 << false;
    }
    void detailLayoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QVERIFY(open(QStringLiteral("/tickets/1"), width));
        QVERIFY(detailLoaded());
        QQuickItem* panel = item("infoPanel");
        QQuickItem* mobileRow = item("mobileInfoRow");
        QVERIFY(panel && mobileRow);
        QCOMPARE(panel->isVisible(), wide);
        QCOMPARE(mobileRow->isVisible(), !wide);
        const QStringList texts = shownTexts(item("ticketDetailScreen"));
        for (const char* label : {"Opened by", "Created", "Updated"})
            QVERIFY2(texts.contains(QString::fromLatin1(label)) == wide, label);
        // Beside the sidebar and the info panel the content keeps a readable width.
        QQuickItem* content = item("detailContent");
        QVERIFY(content);
        QVERIFY(QQuickTest::qWaitForPolish(app->window()));
        QVERIFY2(content->width() >= 280, qPrintable(QString::number(content->width())));
    }

    // The delete button is only there on the hovered row. A touch has no hover: a tap where the
    // button would be is a tap on the row, which opens the ticket.
    void deleteIsOfferedOnlyOnTheHoveredRow()
    {
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280));
        TicketsViewModel* vm = listShown();
        QVERIFY(vm);
        const QVariantMap first = vm->rows().value(0).toMap();
        const QString rowName = "ticketRow:" + first.value("id").toString();
        // The dialog is built the first time it is asked for.
        const auto deleteDialog = [&] { return app->find<QObject>("deleteDialog"); };
        QVERIFY(!deleteDialog());
        QQuickItem* row = item(rowName);
        QVERIFY(row);
        QQuickItem* button = findUnder(row, "deleteButton");
        QVERIFY(button);

        QVERIFY(!row->property("hovered").toBool());
        const QPoint where = pointAt(button);
        QTest::touchEvent(app->window(), touchscreen()).press(0, where);
        QTest::touchEvent(app->window(), touchscreen()).release(0, where);
        QVERIFY(settle([&] { return app->router().location() == "/tickets/" + first.value("id").toString(); }));
        QVERIFY(!deleteDialog());
        QVERIFY(app->router().back());

        QVERIFY(settle([&] { return (row = findUnder(app->window(), rowName, true)) != nullptr; }));
        button = findUnder(row, "deleteButton");
        QTest::mouseMove(app->window(), pointAt(row));
        QVERIFY(settle([&] { return row->property("hovered").toBool(); }));
        click(button);
        QObject* dialog = nullptr;
        QVERIFY(settle([&] { return (dialog = deleteDialog()) && dialog->property("opened").toBool(); }));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Eliminare il ticket?"));
        QCOMPARE(item("deleteDialogText")->property("text").toString(),
                 QStringLiteral("#%1 · %2").arg(first.value("id").toString(), first.value("title").toString()));
        click(item("deleteCancel"));
        QVERIFY(settle([&] { return !dialog->property("visible").toBool(); }));
    }

    // The list stays as it was under an opened ticket, scrolled where the user left it.
    void theTableKeepsItsPlaceUnderAnOpenedTicket()
    {
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280, 700));
        TicketsViewModel* vm = listShown();
        QVERIFY(vm);
        QPointer<QQuickItem> table = item("ticketTable");
        QVERIFY(table);
        QVERIFY(settle([&] { return table->property("contentHeight").toDouble() > table->height() + 200; }));
        table->setProperty("contentY", 200);
        const QVariantMap row = vm->rows().value(5).toMap();
        QQuickItem* rowItem = item("ticketRow:" + row.value("id").toString());
        QVERIFY(rowItem);
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, pointAt(rowItem, {40, 20}));
        QVERIFY(settle([&] { return app->router().location() == "/tickets/" + row.value("id").toString(); }));
        QVERIFY(app->router().back());
        QVERIFY(settle([&] { return table && table->isVisible(); }));
        QCOMPARE(table->property("contentY").toDouble(), 200.0);
    }

    // A comment typed on a ticket page stays with the ticket through a trip to the list and a
    // restart on the same computer; signing out drops it, also from the disk.
    void aDraftOutlivesTheTripAndTheRestartButNotTheSignOut()
    {
        QTemporaryDir computer;
        const QString ticket = QStringLiteral("/tickets/1");
        const QString typed = QStringLiteral("Bozza: controllo il toner");
        QVERIFY(open(ticket, 1280, 800, computer.path()));
        QVERIFY(detailLoaded());
        QQuickItem* field = item("commentField");
        QVERIFY(field);
        click(field);
        QVERIFY(settle([&] { return field->hasActiveFocus(); }));
        typeText(app->window(), typed);
        QCOMPARE(composerShows(), typed);

        app->router().go(QStringLiteral("/tickets?scope=all"));
        QVERIFY(listShown());
        app->router().go(ticket);
        QVERIFY(detailLoaded());
        QCOMPARE(composerShows(), typed);

        app.reset();
        QVERIFY(open(ticket, 1280, 800, computer.path()));
        QVERIFY(detailLoaded());
        QVERIFY(settle([&] { return composerShows() == typed; }));

        app->root.signOut();
        QVERIFY(settle([&] { return app->router().location() == u"/login"; }));
        QVERIFY(settle([&] { return !app->root.drafts()->saving(); }));
        QFile file(DraftStore::pathIn(computer.path()));
        QVERIFY(!file.open(QIODevice::ReadOnly) || !file.readAll().contains(typed.toUtf8()));
        app->root.setAuth(false, authProvider().value().value());
        app->router().go(ticket);
        QVERIFY(detailLoaded());
        QCOMPARE(composerShows(), QString());
    }

    // The create dialog keeps what was typed when it is closed; "Discard" drops it.
    void theNewTicketDialogKeepsItsDraftUntilDiscarded()
    {
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280));
        QVERIFY(listShown());
        const auto shown = [&](const QString& name) {
            QQuickItem* found = nullptr;
            settle([&] { return (found = findUnder(app->window(), name, true)) != nullptr; });
            return found;
        };
        const auto dialogOpen = [&](bool open) {
            return settle([&] {
                QObject* dialog = app->find<QObject>("createTicketDialog");
                return dialog && dialog->property("opened").toBool() == open;
            });
        };
        click(shown("headerNewTicket"));
        QVERIFY(dialogOpen(true));
        click(shown("titleField"));
        typeText(app->window(), QStringLiteral("Scanner guasto"));
        click(shown("createCancel"));
        QVERIFY(dialogOpen(false));

        click(shown("headerNewTicket"));
        QVERIFY(dialogOpen(true));
        QCOMPARE(shown("titleField")->property("text").toString(), QStringLiteral("Scanner guasto"));
        click(shown("createDiscard"));
        QVERIFY(dialogOpen(false));

        click(shown("headerNewTicket"));
        QVERIFY(dialogOpen(true));
        QCOMPARE(shown("titleField")->property("text").toString(), QString());
        QVERIFY(!findUnder(app->window(), "createDiscard", true));
        click(shown("createCancel"));
        QVERIFY(dialogOpen(false));
    }

    // A comment on a ticket of the list marks its row (and only its row) until it is opened.
    void aCommentMarksItsRowUntilOpened()
    {
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280));
        TicketsViewModel* vm = listShown();
        QVERIFY(vm);
        const QString id = vm->rows().value(2).toMap().value("id").toString();
        const QString other = vm->rows().value(1).toMap().value("id").toString();
        const auto dotShown = [&](const QString& ticket) {
            QQuickItem* row = findUnder(app->window(), "ticketRow:" + ticket, true);
            QQuickItem* dot = row ? findUnder(row, "newActivityDot") : nullptr;
            return dot && dot->isVisible();
        };
        QVERIFY(item("ticketRow:" + id));
        QVERIFY(!dotShown(id));
        app->root.ticketActivity()->commentArrived(id.toLongLong(), 0);
        QVERIFY(settle([&] { return dotShown(id); }));
        QVERIFY(!dotShown(other));

        QTest::mouseClick(app->window(), Qt::LeftButton, {}, pointAt(item("ticketRow:" + id), {40, 20}));
        QVERIFY(settle([&] { return app->router().location() == "/tickets/" + id; }));
        QVERIFY(app->router().back());
        QVERIFY(settle([&] { return findUnder(app->window(), "ticketRow:" + id, true) != nullptr; }));
        QVERIFY(!dotShown(id));
    }

    void choosingTheCurrentStatusStillSendsItAndReloads()
    {
        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280));
        TicketsViewModel* vm = listShown();
        QVERIFY(vm);
        // Not the first row: the server lists the changed ticket first, which shows the reload.
        const QVariantMap second = vm->rows().value(1).toMap();
        const qint64 id = second.value("id").toLongLong();
        const QString status = second.value("status").toString();
        QVERIFY(id > 0 && !status.isEmpty());
        QVERIFY(vm->rows().value(0).toMap().value("id").toLongLong() != id);
        const QString updatedBefore = updatedAt(runUntilDone(ApiClient::instance().getTicket(id)));
        Provider<QList<Ticket>>& list = TicketProviders::instance().tickets(vm->filter());
        const int fetchesBefore = list.computeCount();

        QQuickItem* row = item(QStringLiteral("ticketRow:%1").arg(id));
        QVERIFY(row);
        click(findUnder(row, "statusCell"));
        QQuickItem* option = nullptr;
        QVERIFY(settle([&] { return (option = findUnder(app->window(), "option:" + status, true)) != nullptr; }));
        click(option);

        QVERIFY(settle([&] { return list.computeCount() > fetchesBefore && shownState(vm->state()) == u"list" && !list.isLoading(); }, 20000));
        QCOMPARE(vm->rows().value(0).toMap().value("id").toLongLong(), id);
        QCOMPARE(vm->rows().value(0).toMap().value("status").toString(), status);
        const Json after = runUntilDone(ApiClient::instance().getTicket(id));
        QVERIFY(updatedAt(after) != updatedBefore);
        QCOMPARE(toQString(after.at("status").get<std::string>()), status);
    }

    void serverMarkupIsShownAsTypedAndNothingIsFetched()
    {
        FakeHttpServer pixel;
        const QString markup = QStringLiteral("<b>bold</b> <img src=\"%1/pixel.png\"> <a href=\"file:///etc/passwd\">link</a>")
                                   .arg(pixel.baseUrl());
        NewTicket ticket;
        ticket.title = markup;
        ticket.description = markup;
        ticket.tenantId = 1;
        const qint64 id = runUntilDone(ApiClient::instance().createTicket(ticket)).at("id").get<qint64>();
        runUntilDone(ApiClient::instance().addComment(id, markup));

        QVERIFY(open(QStringLiteral("/tickets?scope=all"), 1280));
        TicketsViewModel* list = listShown();
        QVERIFY(list);
        list->refresh();  // the list of this run was read before the ticket existed
        QVERIFY(settle([&] {
            return list->rows().value(0).toMap().value("id").toLongLong() == id && shownState(list->state()) == u"list";
        }, 20000));
        QVERIFY(listShown());
        QVERIFY(QQuickTest::qWaitForPolish(app->window()));
        auto [shown, rich] = showingsOf(app->window()->contentItem(), markup);
        QVERIFY(shown >= 1);
        QCOMPARE(rich, 0);

        QVERIFY(open(QStringLiteral("/tickets/%1").arg(id), 1280));
        QVERIFY(detailLoaded());
        QVERIFY(QQuickTest::qWaitForPolish(app->window()));
        std::tie(shown, rich) = showingsOf(app->window()->contentItem(), markup);
        QVERIFY(shown >= 3);  // title, description, comment
        QCOMPARE(rich, 0);
        app->window()->grabWindow();  // a drawn frame: images of rich text would be requested by now
        QCoreApplication::processEvents();
        QCOMPARE(pixel.requests().size(), 0);
    }

    void secondThumbnailOpensTheViewerOnTheSecondImage()
    {
        QVERIFY(open(QStringLiteral("/tickets/1"), 1280));
        QVERIFY(detailLoaded());
        QQuickItem* thumbnail = item("thumbnail:1");
        QVERIFY(thumbnail);
        QVERIFY(!app->find<QQuickItem>("thumbnail:2"));  // the PDF is no image
        click(thumbnail);
        QObject* box = app->find<QObject>("imageLightbox");
        QVERIFY(box);
        QVERIFY(settle([&] { return box->property("opened").toBool(); }));
        QQuickItem* counter = item("lightboxCounter");
        QQuickItem* pages = item("lightboxPages");
        QVERIFY(counter && pages && counter->isVisible());
        QCOMPARE(counter->property("text").toString(), QStringLiteral("2 / 2"));
        QCOMPARE(pages->property("count").toInt(), 2);
        // The page in view, not only the index: one page is the viewer's width.
        const auto showing = [&](int page) {
            return pages->property("currentIndex").toInt() == page
                && qAbs(pages->property("contentX").toReal() - page * pages->width()) < 1;
        };
        QVERIFY(settle([&] { return showing(1); }));

        QTest::keyClick(app->window(), Qt::Key_Left);
        QCOMPARE(counter->property("text").toString(), QStringLiteral("1 / 2"));
        QVERIFY(settle([&] { return showing(0); }));
        QTest::keyClick(app->window(), Qt::Key_Escape);
        QVERIFY(settle([&] { return !box->property("visible").toBool(); }));
    }

    void fileChipCopiesItsLink()
    {
        QVERIFY(open(QStringLiteral("/tickets/1"), 1280));
        QObject* vm = detailLoaded();
        QVERIFY(vm);
        QString url;
        const auto* media = vm->property("media").value<QAbstractItemModel*>();
        const auto roles = media->roleNames();
        for (int row = 0; row < media->rowCount(); ++row)
            if (media->index(row, 0).data(roles.key("name")).toString() == u"report.pdf")
                url = media->index(row, 0).data(roles.key("url")).toString();
        QVERIFY(url.endsWith(u".pdf"));
        QGuiApplication::clipboard()->clear();
        QQuickItem* chip = item("fileChip:report.pdf");
        QVERIFY(chip);
        click(chip);
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        QQuickItem* bar = item("messageBar");
        QVERIFY(settle([&] { return bar->isVisible(); }));
        QCOMPARE(bar->property("text").toString(), QStringLiteral("Attachment link copied to clipboard"));
        QVERIFY(!app->find<QObject>("imageLightbox")->property("visible").toBool());
    }

    void dashboardArrangementFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("quotes");
        QTest::newRow("700 is narrow") << 700 << 2 << "Quotes";
        QTest::newRow("701 is wide") << 701 << 4 << "Pending Quotes";
    }
    void dashboardArrangementFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QString, quotes);
        QVERIFY(open(QStringLiteral("/dashboard"), width));
        QObject* vm = nullptr;
        QVERIFY(settle([&] { return (vm = app->find<QObject>("dashboardViewModel")) != nullptr; }));
        QVERIFY(settle([&] { return shownState(stateOf(vm)) == u"list"; }, 20000));
        QQuickItem* tickets = item("ticketCounters");
        QQuickItem* business = item("businessCounters");
        QVERIFY(tickets && business);
        QCOMPARE(tickets->property("columns").toInt(), columns);
        QCOMPARE(business->property("columns").toInt(), columns);
        const QStringList labels = shownTexts(business, QStringLiteral("statLabel"));
        QCOMPARE(labels, (QStringList{"Customers", "Projects", quotes, "Users"}));
    }

private:
    QPointingDevice* touchscreen()
    {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }
};

QTEST_MAIN(TestTicketsUi)
#include "test_tickets_ui.moc"
