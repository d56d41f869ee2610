// The update banner: its view model's states (hidden, offered, dismissed, mandatory, installing,
// failed) over a real provider, and the QML strip at the top of the wide layout's content column.

#include "app_harness.h"
#include "async/await.h"
#include "net/api_exception.h"
#include "notify_recorder.h"
#include "qml_warnings.h"
#include "screens/shell/screen_registry.h"
#include "ui/messages.h"
#include "update/update_error.h"
#include "update/update_service.h"
#include "widgets/update_banner_view_model.h"

#include <QQuickItem>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Drives the banner's view model first on its own and then through the QML strip, over a real
// provider whose check is scripted. BannerRig supplies the offer, counts the checks and keeps an
// installation waiting until a test wakes it, so the in-progress state can be examined at leisure;
// the woken installation then throws. Model tests call appear, wait for settled, and only then
// dismiss or install, because no check runs before appear. QML tests go through mount, which gives
// a rig's view model to an AppHarness, and cleanup destroys the application before that rig.
UpdateInfo offerOf(const QString& version, const QString& notes = {}, bool mandatory = false)
{
    UpdateInfo info;
    info.version = version;
    info.url = QStringLiteral("https://desk.corvane.it/app/linux/Corvane-%1.zip").arg(version);
    info.notes = notes;
    info.mandatory = mandatory;
    info.sha256 = QByteArray(32, '\1');
    info.signature = QByteArray(64, '\2');
    return info;
}

// A banner over a real provider whose check yields `offer`, and an installer the test steers.
struct BannerRig {
    // Read when a check finishes, not when the rig is built, so a test may set or replace it up to
    // that point. Empty means the check finds nothing.
    std::optional<UpdateInfo> offer;
    int checks = 0;
    Provider<std::optional<UpdateInfo>> provider{[this]() -> Task<std::optional<UpdateInfo>> {
        ++checks;
        // Suspends before yielding, so the outcome does not come back within the call that starts
        // the check and the provider is seen loading first.
        co_await nextMicrotask();
        co_return offer;
    }};
    QList<UpdateInfo> installs;
    Sleeper hold;  // an installation waits here until woken
    std::exception_ptr installFailure = std::make_exception_ptr(update::UpdateError("Download fallito (404)"));
    // Declared last because its callback uses installs, hold and installFailure: members are
    // destroyed in reverse order, so the view model goes before what it relies on.
    UpdateBannerViewModel vm{provider, [this](UpdateInfo info) {
                                 // Recorded before the coroutine is created, so the count does not
                                 // depend on when its body runs.
                                 installs << info;
                                 return install();
                             }};

    Task<> install()
    {
        co_await hold.sleep(3'600'000);
        // An installation here has no successful end. Tests therefore wait for the failed signal
        // to know that it is over.
        std::rethrow_exception(installFailure);
    }
    // Tells whether the provider stopped loading while settle was polling. A found offer and an
    // empty outcome both count, so callers still have to check shown().
    bool settled() { return settle([&] { return !provider.value().isLoading(); }); }
};

}  // namespace

// Qt Test calls a slot once per row of the table its _data twin fills, with init and cleanup
// around each row. Model tests keep their rig on the stack; QML tests use the two members below,
// which cleanup empties.
class TestUpdateBanner : public QObject {
    Q_OBJECT

    std::unique_ptr<BannerRig> qmlRig;  // for the QML tests; outlives the application showing it
    std::unique_ptr<AppHarness> app;

    // Waits for the item to exist and returns null if it does not turn up. Existing is not the
    // same as visible: the narrow layout has an updateBanner item that stays hidden.
    QQuickItem* item(const QString& name)
    {
        QQuickItem* found = nullptr;
        settle([&] { return (found = app->find<QQuickItem>(name)) != nullptr; });
        return found;
    }
    void click(QQuickItem* target)
    {
        // Positions are final only after the layout has been polished; earlier, the click could
        // land where the button used to be. A failure is recorded against the running test and
        // returns from here without clicking.
        QVERIFY(QQuickTest::qWaitForPolish(app->window()));
        // The click is given in window coordinates, so the item's centre is mapped first: a 100 by
        // 40 button at (10, 20) is clicked at (60, 40).
        QTest::mouseClick(app->window(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    [[nodiscard]] bool mount(const std::optional<UpdateInfo>& offer, int width)
    {
        qmlRig = std::make_unique<BannerRig>();
        // Set before the application exists, so the check that starts when the banner appears
        // already finds this offer.
        qmlRig->offer = offer;
        app = std::make_unique<AppHarness>();
        app->root.setUpdateBanner(&qmlRig->vm);
        app->root.setAuth(false, AuthState{adminUser()});
        if (!app->mount())
            return false;
        app->resize(width, 800);
        QQuickItem* content = app->window()->contentItem();
        // The resize reaches the content item through the event loop, and the layout depends on
        // the width: 1280 gives the wide one, 420 the narrow one. Returning earlier would let a
        // test look at the wrong layout.
        return settle([&] { return content->width() == width; });
    }

private slots:
    void initTestCase()
    {
        // The pages behind the banner ask a closed port, never a real server.
        qputenv("CORVANE_API_BASE_URL", "http://127.0.0.1:9");
        // Has to come before the first window is created, since the graphics API cannot be changed
        // after that.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QmlWarnings::install();
    }
    void init() { QmlWarnings::list().clear(); }
    void cleanup()
    {
        // The application goes first because its QML reads the view model that qmlRig owns.
        app.reset();
        // deleteLater only posts an event. Handling those events here destroys the remaining
        // objects while the view model still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qmlRig.reset();
        hooks::onUnauthorized = nullptr;
        hooks::onOpenTicket = nullptr;
        // Comes last so that warnings raised during the teardown also fail the test.
        QVERIFY2(QmlWarnings::list().isEmpty(), qPrintable(QmlWarnings::list().join('\n')));
    }

    void checksOnlyOnceTheBannerAppears()
    {
        BannerRig rig;
        rig.offer = offerOf("1.4.1");
        // Gives a check started by construction alone the chance to run, so the zero below really
        // means that none was started.
        QCoreApplication::processEvents();
        QCOMPARE(rig.checks, 0);
        QVERIFY(!rig.vm.shown());
        rig.vm.appear();
        QVERIFY(rig.settled());
        QCOMPARE(rig.checks, 1);
        QVERIFY(rig.vm.shown());
    }

    void whatTheBannerShows_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canDismiss");
        QTest::newRow("nothing found") << false << "" << false << false << "" << false;
        QTest::newRow("with notes") << true << "Correzioni" << false << true << "Nuova versione 1.4.1 disponibile · Correzioni"
                                    << true;
        QTest::newRow("without notes") << true << "" << false << true << "Nuova versione 1.4.1 disponibile" << true;
        QTest::newRow("mandatory") << true << "" << true << true << "Nuova versione 1.4.1 disponibile" << false;
    }
    void whatTheBannerShows()
    {
        QFETCH(bool, found);
        QFETCH(QString, notes);
        QFETCH(bool, mandatory);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(bool, canDismiss);
        BannerRig rig;
        if (found)
            rig.offer = offerOf("1.4.1", notes, mandatory);
        rig.vm.appear();
        QVERIFY(rig.settled());
        QCOMPARE(rig.vm.shown(), shown);
        QCOMPARE(rig.vm.text(), text);
        QCOMPARE(rig.vm.canDismiss(), canDismiss);
        // An idle banner that is shown can also install, so the shown column serves for both. The
        // mandatory row loses just the dismissal.
        QCOMPARE(rig.vm.canInstall(), shown);
        QVERIFY(!rig.vm.installing());
    }

    void laterHidesUntilTheBannerIsCreatedAgain_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::newRow("optional update") << false;
        QTest::newRow("mandatory update") << true;
    }
    void laterHidesUntilTheBannerIsCreatedAgain()
    {
        QFETCH(bool, mandatory);
        BannerRig rig;
        rig.offer = offerOf("1.4.1", {}, mandatory);
        rig.vm.appear();
        QVERIFY(rig.settled());
        rig.vm.dismiss();
        QCOMPARE(rig.vm.shown(), mandatory);  // a mandatory update cannot be put off
        // Appearing again undoes the dismissal: in the optional row shown() goes from false back
        // to true without a new check.
        rig.vm.appear();
        QVERIFY(rig.vm.shown());
        QCOMPARE(rig.checks, 1);  // the outcome is kept, not checked again
    }

    void installingShowsProgressAndNoButtonsThenTheFailure()
    {
        BannerRig rig;
        rig.offer = offerOf("1.4.1", "Correzioni");
        rig.vm.appear();
        QVERIFY(rig.settled());
        QSignalSpy failed(&rig.vm, &UpdateBannerViewModel::failed);
        rig.vm.install();
        QVERIFY(rig.vm.installing());
        QVERIFY(rig.vm.shown());
        QCOMPARE(rig.vm.text(), QStringLiteral("Download e installazione in corso..."));
        QVERIFY(!rig.vm.canDismiss());
        QVERIFY(!rig.vm.canInstall());
        rig.vm.install();  // no second installation while one runs
        // Dismissing has no effect during an installation, so the progress stays in view.
        rig.vm.dismiss();
        QCOMPARE(rig.installs.size(), 1);
        QCOMPARE(rig.installs.first().version, QStringLiteral("1.4.1"));
        QVERIFY(rig.vm.shown());

        rig.hold.wake();
        // wait() counts only signals that arrive while it is waiting, so the failure must come
        // from the event loop and not from inside wake().
        QVERIFY(failed.wait());
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Aggiornamento fallito: Exception: Download fallito (404)"));
        QVERIFY(!rig.vm.installing());
        // After a failure the offer is back with its notes and can be installed again, without
        // another check.
        QCOMPARE(rig.vm.text(), QStringLiteral("Nuova versione 1.4.1 disponibile · Correzioni"));
        QVERIFY(rig.vm.canInstall());
    }

    // Each step announces the parts of the banner it changes, and no others.
    void changeSignals_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("fired");
        // The names are in alphabetical order in each row. Whole lists are compared, so order
        // matters as well as content.
        const QStringList all{"actionsChanged", "shownChanged", "textChanged"};
        QTest::newRow("an update is found") << false << "appear" << all;
        QTest::newRow("later") << false << "dismiss" << QStringList{"actionsChanged", "shownChanged"};
        QTest::newRow("later on a mandatory update") << true << "dismiss" << QStringList{};
        QTest::newRow("install") << false << "install" << QStringList{"actionsChanged", "installingChanged", "textChanged"};
        QTest::newRow("the installation fails")
            << false << "fail" << QStringList{"actionsChanged", "installingChanged", "textChanged"};
    }
    void changeSignals()
    {
        QFETCH(bool, mandatory);
        QFETCH(QString, action);
        QFETCH(QStringList, fired);
        BannerRig rig;
        rig.offer = offerOf("1.4.1", "Correzioni", mandatory);
        std::optional<NotifyRecorder> recorder;
        // For "appear" the recorder has to be there before the check starts. The other actions
        // attach it later, once the offer is already shown, so the signals of that first step are
        // left out.
        if (action == u"appear")
            recorder.emplace(&rig.vm);
        rig.vm.appear();
        QVERIFY(rig.settled());
        // Started before the recorder is attached. Starting and failing announce the same three
        // properties, so recording both would hide a failure that announced nothing.
        if (action == u"fail")
            rig.vm.install();
        if (!recorder)
            recorder.emplace(&rig.vm);
        if (action == u"dismiss")
            rig.vm.dismiss();
        else if (action == u"install")
            rig.vm.install();
        else if (action == u"fail") {
            QSignalSpy failed(&rig.vm, &UpdateBannerViewModel::failed);
            rig.hold.wake();
            QVERIFY(failed.wait());
        }
        QCOMPARE(recorder->fired(), fired);
        // A property that changed without its signal would leave QML bindings showing the old
        // value.
        QCOMPARE(recorder->silentChanges(), QStringList());
        if (rig.vm.installing()) {  // let the installation end before the rig goes
            QSignalSpy failed(&rig.vm, &UpdateBannerViewModel::failed);
            rig.hold.wake();
            QVERIFY(failed.wait());
        }
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // The number is an index into the errors array of the test, so rows and array must keep
        // the same order. Of the three kinds, the UpdateError alone gets "Exception: " before its
        // message.
        QTest::newRow("the updater's own") << 0 << "Aggiornamento fallito: Exception: Pacchetto non valido (firma non valida)";
        QTest::newRow("any other error") << 1 << "Aggiornamento fallito: No space left on device";
        QTest::newRow("network") << 2 << "Aggiornamento fallito: Connection refused";
    }
    void failureTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        const std::exception_ptr errors[] = {
            std::make_exception_ptr(update::UpdateError("Pacchetto non valido (firma non valida)")),
            std::make_exception_ptr(std::runtime_error("No space left on device")),
            std::make_exception_ptr(NetworkError("Connection refused")),
        };
        QCOMPARE(update::installFailureText(errors[kind]), text);
    }

    void checkingAgainShowsTheNewOutcome()
    {
        BannerRig rig;
        rig.vm.appear();
        QVERIFY(rig.settled());
        QVERIFY(!rig.vm.shown());
        QSignalSpy changed(&rig.vm, &UpdateBannerViewModel::textChanged);
        // Has to precede invalidate(), because the check started there reads the offer.
        rig.offer = offerOf("1.5.0");
        rig.provider.invalidate();  // the tray's "Controlla aggiornamenti"
        QVERIFY(rig.settled());
        QVERIFY(!changed.isEmpty());
        QCOMPARE(rig.checks, 2);
        QCOMPARE(rig.vm.text(), QStringLiteral("Nuova versione 1.5.0 disponibile"));
    }

    // With the real service, a run outside an installed bundle fails before any download.
    void theRealServiceRefusesOutsideABundle()
    {
        BannerRig rig;
        rig.offer = offerOf("9.0.0");
        QTemporaryDir dir;
        UpdateSettings settings;
        settings.manifestUrl = QStringLiteral("http://127.0.0.1:9/app/linux/latest.json");
        settings.executablePath = dir.filePath("build/host/corvane");
        // The work folder would be created in here, which is what lets the last line show that the
        // refusal came before one was made.
        settings.tempRoot = dir.path();
        UpdateService service(settings);
        // A second view model on the rig's provider, with the real service as its installer. The
        // service is captured by reference and declared earlier, so it outlives the view model.
        UpdateBannerViewModel vm(rig.provider, [&service](UpdateInfo info) { return service.downloadAndInstall(info); });
        vm.appear();
        QVERIFY(rig.settled());
        QSignalSpy failed(&vm, &UpdateBannerViewModel::failed);
        vm.install();
        QVERIFY(failed.wait());
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("Aggiornamento fallito: Exception: Percorso installazione non riconosciuto"));
        QVERIFY(QDir(dir.path()).entryList({"corvane_update*"}, QDir::Dirs).isEmpty());
    }

    // In the wide layout the strip sits at the top of the content column, the page below it.
    void theStripAboveThePage()
    {
        QVERIFY(mount(offerOf("1.4.1", "Correzioni <b>importanti</b>"), 1280));
        QQuickItem* banner = item("updateBanner");
        QVERIFY(banner);
        QVERIFY(settle([&] { return banner->isVisible() && banner->height() == 44; }));
        QQuickItem* page = app->find<QQuickItem>("desktopLayout")->property("contentArea").value<QQuickItem*>();
        // The strip takes the place where the page began, at 28, and pushes the page down by its
        // own height to 28 + 44 = 72. Once dismissed, the page returns to 28.
        QCOMPARE(banner->mapToScene({0, 0}).y(), 28.0);
        QCOMPARE(page->mapToScene({0, 0}).y(), 28.0 + 44.0);
        QCOMPARE(banner->width(), page->width());
        QQuickItem* line = item("updateBannerText");
        QCOMPARE(line->property("text").toString(), qmlRig->vm.text());
        QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));  // server text is never markup
        QVERIFY(item("updateLaterButton")->isVisible());

        click(item("updateLaterButton"));
        QVERIFY(settle([&] { return !banner->isVisible(); }));
        QVERIFY(settle([&] { return page->mapToScene({0, 0}).y() == 28.0; }));
    }

    void installingAndFailingInTheStrip()
    {
        QVERIFY(mount(offerOf("1.4.1"), 1280));
        QQuickItem* banner = item("updateBanner");
        QVERIFY(settle([&] { return banner->isVisible(); }));
        // Attached before the click so that the failure message cannot be missed. The error
        // reaches the user through the shared message bar, not inside the strip.
        QSignalSpy messages(&Messages::instance(), &Messages::shownColored);

        click(item("updateNowButton"));
        QVERIFY(settle([&] { return qmlRig->vm.installing(); }));
        QVERIFY(settle([&] { return item("updateBannerSpinner")->isVisible(); }));
        QVERIFY(!item("updateNowButton")->isVisible());
        QVERIFY(!item("updateLaterButton")->isVisible());

        qmlRig->hold.wake();
        QVERIFY(settle([&] { return !messages.isEmpty(); }));
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("Aggiornamento fallito: Exception: Download fallito (404)"));
        QCOMPARE(messages.first().at(1).value<QColor>(), QColor("#EF4444"));
        QQuickItem* bar = item("messageBar");
        QVERIFY(settle([&] { return bar->isVisible(); }));
        QCOMPARE(bar->property("color").value<QColor>(), QColor("#EF4444"));
        QVERIFY(item("updateNowButton")->isVisible());
    }

    void theNarrowLayoutHasNoBanner()
    {
        QVERIFY(mount(offerOf("1.4.1"), 420));
        // Waits until no check is pending, so the banner is not found hidden merely because the
        // offer has yet to arrive.
        QVERIFY(settle([&] { return !qmlRig->provider.value().isLoading(); }));
        QQuickItem* banner = item("updateBanner");
        QVERIFY(banner && !banner->isVisible());
    }
};

// The tests open windows, so they need the GUI application object that QTEST_MAIN creates. The
// .moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestUpdateBanner)
#include "test_update_banner.moc"
