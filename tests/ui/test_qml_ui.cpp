// The real QML application, offscreen: every file loads without a warning, the start-up and
// sign-in paths land where they should, and the shell picks its layout by width.

#include "app_harness.h"
#include "theme/app_theme.h"
#include "qml_warnings.h"
#include "screens/login/login_view_model.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSGRendererInterface>
#include <QFontDatabase>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// mouseClick() expects window coordinates, so the centre is mapped out of the item's own system.
// An unscaled item of 100 by 40 at (10, 20) in the scene gives (60, 40).
QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

// Tests that need the whole application build it with start(), and cleanup() takes it down. What
// outlives a test is global, the hooks and the list of warnings, and is reset between tests.
class TestQmlUi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppHarness> app;

    // Mounts a fresh application; `who` is applied before the QML loads (nullopt: loading).
    void start(std::optional<AuthState> who, int width = 1280, int height = 800)
    {
        app = std::make_unique<AppHarness>();
        if (who)
            app->root.setAuth(false, *who);
        // A failure here leaves start() but not the test that called it, which goes on with an
        // application that is not mounted.
        QVERIFY(app->mount());
        app->resize(width, height);
    }

    QQuickItem* item(const QString& name)
    {
        QQuickItem* found = nullptr;
        // Gives null when the wait runs out, so callers check the result. An item that is found
        // may still be hidden; tests that care ask for isVisible() themselves.
        settle([&] { return (found = app->find<QQuickItem>(name)) != nullptr; });
        return found;
    }

    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        // The click goes to the window, not to the item, so whatever lies on top at that point
        // receives it, as with a real mouse.
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, centreOf(target));
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first QQuickWindow is created, hence here and not in start(). The
        // software renderer needs no graphics hardware.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QmlWarnings::install();
    }
    // Keeps the warnings of a test that failed on them from being counted against the next one.
    void init() { QmlWarnings::list().clear(); }
    void cleanup()
    {
        // Taken down before the warnings are checked at the end, so that those printed during
        // destruction count as well.
        app.reset();
        // Loaders and windows drop their old content with deleteLater; deliver that now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hooks are global and led to the application just destroyed; a later call must not
        // reach it.
        hooks::onUnauthorized = nullptr;
        hooks::onOpenTicket = nullptr;
        QVERIFY2(QmlWarnings::list().isEmpty(), qPrintable(QmlWarnings::list().join('\n')));
    }

    void everyQmlFileLoadsWithoutWarnings()
    {
        start(AuthState{adminUser()});
        QStringList files;
        QDirIterator it(QStringLiteral(":/qt/qml/Corvane"), {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Guards the loop below: with a wrong resource path it would have no files to visit and
        // pass without testing anything.
        QVERIFY(files.size() > 40);
        for (const QString& file : files) {
            QFile source(file);
            QVERIFY(source.open(QIODevice::ReadOnly));
            // The search further down looks for a line break, exactly four blanks and "required",
            // the indentation of the root item's own properties. Required properties of nested
            // items and delegates are indented deeper and do not cause a file to be skipped.
            const QByteArray text = source.readAll();
            // Singletons, and components that are handed their model (a required property of the
            // root item), are loaded where they are used and in their own tests.
            if (text.contains("pragma Singleton") || text.contains("\n    required "))
                continue;
            // The iterator gives paths such as ":/qt/qml/Corvane/X.qml"; with "qrc" in front they
            // become the URL the engine takes.
            QQmlComponent component(&app->engine, QUrl(QStringLiteral("qrc") + file));
            QObject* object = component.create();
            QVERIFY2(object, qPrintable(file + ": " + component.errorString()));
            // An item without a parent belongs to no window, so it is placed in the application's.
            // Objects that are not items are only created and deleted.
            if (auto* visual = qobject_cast<QQuickItem*>(object))
                visual->setParentItem(app->window()->contentItem());
            // Gives work that was posted during creation a chance to run, and to warn, before the
            // object is gone.
            QCoreApplication::processEvents();
            delete object;
            // Checked after every file so that the message names the one to blame; cleanup() could
            // only print the warnings.
            QVERIFY2(QmlWarnings::list().isEmpty(), qPrintable(file + ":\n" + QmlWarnings::list().join('\n')));
        }
    }

    void splashUntilTheSessionIsKnownThenLogin()
    {
        start(std::nullopt);
        QVERIFY(item("splash"));
        // The loader's `item` tells which content is on display; finding the splash by name would
        // not show that it is the one in the body.
        QCOMPARE(item("rootBody")->property("item").value<QObject*>()->objectName(), QStringLiteral("splash"));
        // Nothing has been routed while the session is unknown, so there is no location yet.
        QCOMPARE(app->router().location(), QString());
        app->signOut();
        QVERIFY(settle([&] { return app->router().location() == u"/login"; }));
        QVERIFY(item("loginScreen"));
        // Looks the content up anew on each call, because the loader replaces its item when the
        // session becomes known.
        auto shown = [&] { return item("rootBody")->property("item").value<QObject*>()->objectName(); };
        QCOMPARE(shown(), QStringLiteral("routedApp"));
        QCOMPARE(app->window()->title(), QStringLiteral("Corvane"));
    }

    void restoredSessionLandsOnTheRoleHome_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("home");
        QTest::newRow("admin") << true << "/dashboard";
        QTest::newRow("customer") << false << "/tickets";
    }
    void restoredSessionLandsOnTheRoleHome()
    {
        QFETCH(bool, admin);
        QFETCH(QString, home);
        start(AuthState{admin ? adminUser() : customerUser()});
        QVERIFY(settle([&] { return app->router().location() == home; }));
        QVERIFY(item("appShell"));
    }

    void widthPicksTheLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        // The two rows stand on either side of the limit: 600 is the smallest desktop width, 599
        // the largest phone width.
        QTest::newRow("600 is desktop") << 600 << true;
        QTest::newRow("599 is phone") << 599 << false;
    }
    void widthPicksTheLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        start(AuthState{customerUser()}, width, 800);
        QQuickItem* shell = item("appShell");
        QVERIFY(shell);
        // start() resizes after mounting, so the shell may still have its former width; the
        // layouts are compared only once it has the new one.
        QVERIFY(settle([&] { return int(shell->width()) == width; }));
        // The layout not on display is hidden, or not built at all.
        const auto shown = [&](const char* name) {
            // For a layout that is not built this waits until settle() gives up, and the null it
            // then gets counts as not shown.
            QQuickItem* layout = item(name);
            return layout && layout->isVisible();
        };
        QCOMPARE(shown("desktopLayout"), desktop);
        QCOMPARE(shown("phoneLayout"), !desktop);
    }

    void theDrawerClosesAndLocksWhenTheSidebarShows()
    {
        start(AuthState{adminUser()}, 420, 860);
        QObject* drawer = nullptr;
        QVERIFY(settle([&] { return (drawer = app->find<QObject>("mobileDrawer")) != nullptr; }));
        QVERIFY(settle([&] { return drawer->property("interactive").toBool(); }));
        QMetaObject::invokeMethod(drawer, "open");
        QVERIFY(settle([&] { return drawer->property("opened").toBool(); }));
        // The window grows while the drawer is open, so the change of layout itself has to close
        // it.
        app->resize(1280, 800);
        QVERIFY(settle([&] { return !drawer->property("visible").toBool(); }));
        // A drawer that is not interactive cannot be dragged in from the edge either, which would
        // put it beside the sidebar.
        QVERIFY(!drawer->property("interactive").toBool());
    }

    void primaryButtonsShareOneHeight()
    {
        start(AuthState{adminUser()});
        app->router().go("/admin/settings");
        QQuickItem* full = item("saveChanges");
        QVERIFY(full);
        for (const char* name : {"headerSave", "colorApply"}) {
            QQuickItem* button = item(name);
            QVERIFY2(button, name);
            // Measured against another button and not a number, so the common height may change
            // without touching this test.
            QCOMPARE(button->height(), full->height());
        }
    }

    void bundledSpaceGroteskIsOneFamilyWithEveryWeight()
    {
        QVERIFY(AppTheme::loadBundledFonts());
        const QStringList families = QFontDatabase::families();
        // A weight registered as a family of its own would show up here, and asking the main
        // family for that weight would not find it.
        QVERIFY(!families.contains(QStringLiteral("Space Grotesk Medium")));
        QVERIFY(!families.contains(QStringLiteral("Space Grotesk SemiBold")));
        const QStringList styles = QFontDatabase::styles(QStringLiteral("Space Grotesk"));
        for (const char* style : {"Regular", "Medium", "SemiBold", "Bold"})
            QVERIFY2(styles.contains(QString::fromLatin1(style)), qPrintable(styles.join(", ")));
        QCOMPARE(QFontDatabase::weight(QStringLiteral("Space Grotesk"), QStringLiteral("Medium")), int(QFont::Medium));
        // Qt's name for the weight of 600 is DemiBold, while the font calls the style SemiBold.
        QCOMPARE(QFontDatabase::weight(QStringLiteral("Space Grotesk"), QStringLiteral("SemiBold")), int(QFont::DemiBold));
    }

    void phoneTitleFollowsTheLocation()
    {
        start(AuthState{customerUser()}, 420, 860);
        app->router().go("/tickets?scope=assigned");
        // Fetched once and read after both navigations, so the title item has to survive the
        // change of page and only alter its text.
        QQuickItem* title = item("pageTitle");
        QVERIFY(title);
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Assigned to me"));
        app->router().go("/tickets/12");
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Ticket"));
    }

    void returnSubmitsAndALoadingButtonIgnoresTaps()
    {
        start(AuthState{});
        // Keeps the first request pending, so the button is still loading when it is clicked.
        app->backend.hold = true;
        QQuickItem* field = item("emailField");
        QVERIFY(field);
        // Key events sent to the window go to the item with active focus; without this line the
        // typed text would miss the field.
        field->forceActiveFocus();
        for (char c : std::string(" Anna@Corvane.it"))
            QTest::keyClick(app->window(), c);
        QTest::keyClick(app->window(), Qt::Key_Return);
        QVERIFY(settle([&] { return app->backend.requested.size() == 1; }));
        auto* vm = app->find<LoginViewModel>("loginViewModel");
        QVERIFY(vm && vm->busy());
        click("sendCodeButton");  // loading: ignored
        QCoreApplication::processEvents();
        // Still a single entry after the click and a round of events, so the click sent nothing.
        // The address also shows that typed input is trimmed and put in lower case.
        QCOMPARE(app->backend.requested, QStringList{"anna@corvane.it"});
        app->backend.hold = false;
        QVERIFY(settle([&] { return vm->codeStep(); }));
    }

    void signInThroughTheScreenLandsOnTickets()
    {
        start(AuthState{});
        // The fake backend only reports success; this closure makes it a signed-in session of the
        // application.
        app->backend.onSignedIn = [this] { app->signIn(adminUser()); };
        auto* vm = app->find<LoginViewModel>("loginViewModel");
        QVERIFY(settle([&] { return (vm = app->find<LoginViewModel>("loginViewModel")) != nullptr; }));
        vm->setEmail("giulia.bianchi@corvane.it");
        click("sendCodeButton");
        QVERIFY(settle([&] { return vm->codeStep(); }));
        vm->setCode("123456");
        click("signInButton");
        QVERIFY(settle([&] { return app->router().location() == u"/tickets"; }));  // not the admin home
        QVERIFY(item("appShell"));
    }

    void signOutFromTheSidebarGoesToLogin()
    {
        start(AuthState{adminUser()});
        QVERIFY(settle([&] { return app->router().location() == u"/dashboard"; }));
        click("signOut");
        QVERIFY(settle([&] { return app->router().location() == u"/login"; }));
        QCOMPARE(app->backend.logouts, 1);
        QVERIFY(item("loginScreen"));
    }

    void sidebarEntryNavigatesAndCollapses()
    {
        start(AuthState{adminUser()});
        // Entries of the sidebar are found under "nav:" followed by their label.
        click("nav:Customers");
        QVERIFY(settle([&] { return app->router().location() == u"/customers"; }));
        click("collapseToggle");
        QVERIFY(app->root.shell()->collapsed());
        QQuickItem* sidebar = item("sidebar");
        // The collapsed state is set at once, but the width may take a while to reach 64, so only
        // the width is awaited.
        QVERIFY(settle([&] { return int(sidebar->width()) == 64; }));
    }

    void unauthorizedSignsOutWithoutNavigating()
    {
        start(AuthState{adminUser()});
        QVERIFY(settle([&] { return app->router().location() == u"/dashboard"; }));
        QVERIFY(hooks::onUnauthorized);
        hooks::onUnauthorized();
        hooks::onUnauthorized();  // several failing calls at once
        // The hook returns before anything is signed out; the work is done later, from the event
        // loop.
        QCOMPARE(app->backend.logouts, 0);  // deferred
        QVERIFY(settle([&] { return app->backend.logouts >= 1; }));
        QCoreApplication::processEvents();
        // Signing out this way leaves the page where it is. Only the next navigation is turned to
        // /login, and that happens within go() itself, as the check after it uses no wait.
        QCOMPARE(app->router().location(), QStringLiteral("/dashboard"));
        app->router().go("/customers");
        QCOMPARE(app->router().location(), QStringLiteral("/login"));

        // The count so far is only known to be at least one, so the last check compares with this
        // value and not with a fixed number.
        const int before = app->backend.logouts;
        hooks::onUnauthorized();  // signed out already: nothing
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(app->backend.logouts, before);
    }

    void openTicketShowsTheWindowOnTheTicket()
    {
        start(AuthState{customerUser()});
        // Hidden first, so that the visibility checked at the end must come from the hook.
        app->windows.hide();
        QVERIFY(!app->window()->isVisible());
        hooks::onOpenTicket(42);
        QVERIFY(settle([&] { return app->router().location() == u"/tickets/42"; }));
        QVERIFY(app->window()->isVisible());
    }

    void aPushedPageLeavesTheOneBelowAsItWas()
    {
        start(AuthState{adminUser()});
        app->router().go("/tickets?scope=all");
        // A QPointer turns null when its object is destroyed, so testing it again after back()
        // proves that the page was kept and not built a second time.
        QPointer<QQuickItem> list = item("page:/tickets?scope=all");
        QVERIFY(list);
        // A dynamic property set on this one object: a page built anew would not have it, and the
        // 17 read at the end would be 0.
        list->setProperty("scrolledTo", 17);  // stands for state the page keeps
        app->router().push("/tickets/5");
        QVERIFY(item("page:/tickets/5"));
        QVERIFY(settle([&] { return !list->isVisible(); }));
        QVERIFY(app->router().back());
        QVERIFY(list);
        QVERIFY(settle([&] { return list->isVisible(); }));
        QCOMPARE(list->property("scrolledTo").toInt(), 17);
    }

    void openActivityShowsTheWindowOnTheRoleScreen_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("location");
        QTest::newRow("admin") << true << "/activity";
        QTest::newRow("customer redirected") << false << "/tickets";
    }
    // A customer is sent to /tickets instead, so the window has to appear for both roles while the
    // location differs.
    void openActivityShowsTheWindowOnTheRoleScreen()
    {
        QFETCH(bool, admin);
        QFETCH(QString, location);
        start(AuthState{admin ? adminUser() : customerUser()});
        app->windows.hide();
        QVERIFY(!app->window()->isVisible());
        app->root.openActivity();
        QVERIFY(app->window()->isVisible());
        QVERIFY(settle([&] { return app->router().location() == location; }));
    }

    void closingHidesTheWindow()
    {
        // Uses a window and a manager of its own and no application, so cleanup() finds nothing to
        // take down. The manager is declared second and is therefore destroyed before the window
        // it is attached to.
        QQuickWindow window;
        WindowManager windows;
        windows.attach(&window);
        windows.adoptListener(std::make_unique<BackgroundCloseGuard>(windows));
        window.show();
        windows.setPreventClose(true);
        QVERIFY(window.close() == false);  // refused
        QVERIFY(!window.isVisible());
        windows.show();
        QVERIFY(window.isVisible());
        // Without the prevention close() is accepted again, which shows that the refusal depended
        // on this switch and not on the guard being there.
        windows.setPreventClose(false);
        QVERIFY(window.close());
    }

    void showingBringsAMinimisedWindowBack_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        // The states are bits: minimised (1) and maximised (2) make 3, and showing must clear just
        // the first, leaving 2. Resetting to no state would lose the maximised size.
        QTest::newRow("minimised from maximised") << int(Qt::WindowMinimized | Qt::WindowMaximized)
                                                  << int(Qt::WindowMaximized);
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
    }
    void showingBringsAMinimisedWindowBack()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QQuickWindow window;
        WindowManager windows;
        windows.attach(&window);
        window.show();
        // Set after show(), so the window is already visible and the test covers restoring it, not
        // merely making it appear.
        window.setWindowStates(Qt::WindowStates(before));
        windows.show();
        windows.focus();
        QVERIFY(window.isVisible());
        QCOMPARE(int(window.windowStates()), after);
    }
};

// Creates an application with GUI support, which the windows and fonts need.
QTEST_MAIN(TestQmlUi)
#include "test_qml_ui.moc"
