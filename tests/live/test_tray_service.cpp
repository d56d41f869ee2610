// The tray's menu and actions over a recording controller and a recording tray, with a real
// window behind the window manager.

#include "tray/background_notice.h"
#include "tray/tray_service.h"

#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using namespace corvane;

namespace {

class RecordingControls final : public TrayControls {
public:
    bool isPaused = false;
    QStringList calls;

    bool paused() const override { return isPaused; }
    void toggle() override { calls << "toggle"; }
    void syncNow() override { calls << "sync"; }
    void launchWatcher() override { calls << "launch"; }
    void checkForUpdates() override { calls << "update"; }

    void publish(bool pausedNow)
    {
        isPaused = pausedNow;
        emit stateChanged();
    }
};

class RecordingView final : public TrayView {
public:
    QString toolTip;
    int shown = 0;
    QList<QList<TrayMenuItem>> menus;
    std::function<void(const QString&)> click;

    void show(const QString& tip, std::function<void(const QString&)> onItem) override
    {
        ++shown;
        toolTip = tip;
        click = std::move(onItem);
    }
    void setMenu(const QList<TrayMenuItem>& items) override { menus << items; }
};

struct Rig {
    QWindow window;
    WindowManager windows;
    RecordingView view;
    RecordingControls controls;
    TrayService tray{view, windows};
    int shows = 0;

    Rig()
    {
        windows.attach(&window);
        window.show();
    }
    void init(TrayControls* c) { tray.init(c, [this] { ++shows; }); }
};

QStringList labels(const QList<TrayMenuItem>& items)
{
    QStringList out;
    for (const TrayMenuItem& item : items)
        out << (item.separator ? QStringLiteral("---") : item.label);
    return out;
}

}  // namespace

class TestTrayService : public QObject {
    Q_OBJECT
private slots:
    void menuFollowsThePause_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QStringList>("expected");
        const QStringList rest{"---", "Mostra attività"};
        const QStringList tail{"Sincronizza ora", "Avvia ActivityWatch", "Controlla aggiornamenti", "---", "Esci"};
        QTest::newRow("tracking") << false
                                  << QStringList{"Stato: tracciamento attivo"} + rest + QStringList{"Pausa tracciamento"} + tail;
        QTest::newRow("paused") << true
                                << QStringList{"Stato: in pausa"} + rest + QStringList{"Riprendi tracciamento"} + tail;
    }
    void menuFollowsThePause()
    {
        QFETCH(bool, paused);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.controls.isPaused = paused;
        rig.init(&rig.controls);
        QCOMPARE(rig.view.menus.size(), 1);
        const QList<TrayMenuItem>& menu = rig.view.menus.last();
        QCOMPARE(labels(menu), expected);
        const QStringList keys{"status", "", "show", "toggle", "sync", "launch", "update", "", "quit"};
        for (int i = 0; i < menu.size(); ++i) {
            QCOMPARE(menu[i].key, keys[i]);
            // Only the status line is information; separators are not clicked.
            QCOMPARE(menu[i].enabled, i != 0);
        }
        QCOMPARE(rig.view.toolTip, QStringLiteral("Corvane - Tracciamento attività"));
    }

    void rebuildsOnlyWhenThePauseChanges()
    {
        Rig rig;
        rig.init(&rig.controls);
        // Passes start and end, ActivityWatch comes and goes, errors appear: the menu stays.
        rig.controls.publish(false);
        rig.controls.publish(false);
        QCOMPARE(rig.view.menus.size(), 1);
        rig.controls.publish(true);
        QCOMPARE(rig.view.menus.size(), 2);
        QCOMPARE(rig.view.menus.last().at(0).label, QStringLiteral("Stato: in pausa"));
        QCOMPARE(rig.view.menus.last().at(3).label, QStringLiteral("Riprendi tracciamento"));
        rig.controls.publish(true);
        QCOMPARE(rig.view.menus.size(), 2);
        rig.controls.publish(false);
        QCOMPARE(rig.view.menus.size(), 3);
        QCOMPARE(rig.view.menus.last().at(3).label, QStringLiteral("Pausa tracciamento"));
    }

    void initRunsOncePerRun()
    {
        Rig rig;
        rig.init(&rig.controls);
        rig.init(&rig.controls);  // signed in again
        QCOMPARE(rig.view.shown, 1);
        QCOMPARE(rig.view.menus.size(), 1);
        QVERIFY(rig.windows.isPreventClose());
    }

    void itemsRunTheirActions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("shows");
        QTest::newRow("show") << "show" << QStringList{} << 1;
        QTest::newRow("toggle") << "toggle" << QStringList{"toggle"} << 0;
        QTest::newRow("sync") << "sync" << QStringList{"sync"} << 0;
        QTest::newRow("launch") << "launch" << QStringList{"launch"} << 0;
        QTest::newRow("update") << "update" << QStringList{"update"} << 0;
        QTest::newRow("status is information") << "status" << QStringList{} << 0;
        QTest::newRow("unknown") << "reboot" << QStringList{} << 0;
    }
    void itemsRunTheirActions()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, calls);
        QFETCH(int, shows);
        Rig rig;
        rig.init(&rig.controls);
        rig.view.click(key);
        QCOMPARE(rig.controls.calls, calls);
        QCOMPARE(rig.shows, shows);
        QVERIFY(rig.window.isVisible());
    }

    void withoutControlsOnlyTheWindowActionsWork()
    {
        Rig rig;
        rig.init(nullptr);
        QCOMPARE(rig.view.menus.last().at(0).label, QStringLiteral("Stato: tracciamento attivo"));
        for (const char* key : {"toggle", "sync", "launch"})
            rig.view.click(key);
        rig.window.hide();
        rig.view.click("update");
        QVERIFY(rig.window.isVisible());
        rig.view.click("show");
        QCOMPARE(rig.shows, 1);
    }

    void updateBringsAHiddenWindowBack()
    {
        Rig rig;
        rig.init(&rig.controls);
        QVERIFY(!rig.window.close());  // intercepted: hidden, not closed
        QVERIFY(!rig.window.isVisible());
        rig.view.click("update");
        QCOMPARE(rig.controls.calls, QStringList{"update"});
        QVERIFY(rig.window.isVisible());
    }

    void quitEndsTheRun()
    {
        Rig rig;
        rig.init(&rig.controls);
        QSignalSpy destroyed(&rig.windows, &WindowManager::windowDestroyed);
        rig.view.click("quit");
        QCOMPARE(destroyed.size(), 1);
        QVERIFY(!rig.windows.isPreventClose());
        QVERIFY(!rig.window.isVisible());
        // Unsubscribed: a later pause leaves the menu alone.
        rig.controls.publish(true);
        QCOMPARE(rig.view.menus.size(), 1);
    }

    void firstHideTellsTheUserOnce_data()
    {
        QTest::addColumn<bool>("trayShown");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("tray icon shown") << true << BackgroundNotice::kBody << "\"Esci\" dal menu dell'icona";
        QTest::newRow("no tray") << false << BackgroundNotice::kBodyWithoutTray << "Ctrl+Q";
    }
    void firstHideTellsTheUserOnce()
    {
        QFETCH(bool, trayShown);
        QFETCH(QString, body);
        QFETCH(QString, mentions);
        QWindow window;
        WindowManager windows;
        windows.attach(&window);
        windows.setPreventClose(true);
        windows.adoptListener(std::make_unique<BackgroundCloseGuard>(windows));
        QStringList posted;
        BackgroundNotice notice(windows, [&](const QString& title, const QString& text) { posted << title << text; },
                                [trayShown] { return trayShown; });

        windows.hide();  // not shown yet: nothing hides, nothing to tell
        QVERIFY(posted.isEmpty());
        window.show();
        QVERIFY(!window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(posted, (QStringList{BackgroundNotice::kTitle, body}));
        QVERIFY(body.contains(QStringLiteral("avvia di nuovo Corvane")));
        QVERIFY(body.contains(mentions));
        QCOMPARE(body.contains(QStringLiteral("icona")), trayShown);
        windows.show();
        QVERIFY(!window.close());
        QCOMPARE(posted.size(), 2);
    }
};

QTEST_MAIN(TestTrayService)
#include "test_tray_service.moc"
