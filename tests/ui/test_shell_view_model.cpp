// The navigation frame's view model over a real router and appearance settings: which change
// signals each event fires, and the entry models kept in place as the location and role change.
#include "app_harness.h"
#include "notify_recorder.h"
#include "screens/shell/shell_rules.h"
#include "state/keyed_rows_model.h"
#include "theme/theme_settings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Every test starts from the same baseline: init() builds a real storage, theme notifier and
// router, puts the view model on top, signs in a customer and opens /tickets?scope=mine. Page
// changes reach the view model through the router and company changes through the theme notifier,
// while a user is handed to it directly. One test runs a table of single events against the notify
// signals they fire; the other reads the entry models as text columns and counts their model
// signals.
QStringList column(const QAbstractItemModel* model, const QByteArray& role)
{
    // Finds the role number by name; an unknown name gives 0, which is Qt::DisplayRole, not an
    // error. Values are read as text, so a bool becomes "true" or "false".
    const int r = model->roleNames().key(role);
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data(r).toString();
    return out;
}

}  // namespace

class TestShellViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<ThemeSettingsNotifier> theme;
    std::unique_ptr<Router> router;
    std::unique_ptr<ShellViewModel> vm;

    // Router and view model must agree on the user, so both get the same state. changeSignals()
    // calls the view model alone, to measure just its own reaction.
    void signIn(const User& user)
    {
        const AuthState state{user};
        router->setAuth(false, state);
        vm->setAuth(state);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        storage = std::make_unique<Storage>(dir->path(), std::make_unique<FileSecretStore>(dir->filePath("token")));
        theme = std::make_unique<ThemeSettingsNotifier>(*storage);
        runUntilDone(theme->build());
        router = std::make_unique<Router>();
        vm = std::make_unique<ShellViewModel>(*router, *theme);
        // The user is set before the router starts, so the first page is already requested by a
        // signed-in customer.
        signIn(customerUser());
        router->start();
        router->go("/tickets?scope=mine");
    }
    void cleanup()
    {
        // Torn down in reverse order of construction: the view model was built on the router and
        // the theme, and the theme on the storage.
        vm.reset();
        router.reset();
        theme.reset();
        storage.reset();
    }

    void changeSignals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("fired");
        QTest::newRow("another page") << "go" << QStringList{"locationChanged"};
        QTest::newRow("the same page again") << "same" << QStringList{};
        QTest::newRow("collapse") << "collapse" << QStringList{"collapsedChanged"};
        QTest::newRow("another user") << "admin" << QStringList{"userChanged"};
        QTest::newRow("the same user again") << "same user" << QStringList{};
        // The frame opens expanded after a sign-in.
        QTest::newRow("sign in while collapsed") << "sign in" << QStringList{"collapsedChanged", "userChanged"};
        QTest::newRow("company renamed") << "company" << QStringList{"companyChanged"};
        // Saved the same way as the company name, so the empty list shows that a settings change
        // alone is not enough to fire companyChanged.
        QTest::newRow("accent changed") << "accent" << QStringList{};
    }
    void changeSignals()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, fired);
        // Collapsing and signing out happen before the recorder exists, so their own signals are
        // not counted and only the sign-in below is measured.
        if (action == u"sign in") {
            vm->setCollapsed(true);
            vm->setAuth(AuthState{});
        }
        NotifyRecorder recorder(vm.get());
        if (action == u"go")
            router->go("/tickets?scope=assigned");
        else if (action == u"same")
            router->go("/tickets?scope=mine");
        else if (action == u"collapse")
            vm->toggleCollapsed();
        else if (action == u"admin")
            vm->setAuth(AuthState{adminUser()});
        else if (action == u"same user")
            vm->setAuth(AuthState{customerUser()});
        else if (action == u"sign in")
            vm->setAuth(AuthState{customerUser()});
        else if (action == u"company" || action == u"accent") {
            // Starts from the current settings and alters one field, so a signal can only come
            // from that field.
            ThemeSettings settings = theme->current();
            if (action == u"company")
                settings.companyName = QStringLiteral("Rossi IT");
            else
                settings.primary = 0xFF10B981;
            runUntilDone(theme->save(settings));
        }
        // Whole lists are compared, so one extra signal fails the row just as a missing one does.
        QCOMPARE(recorder.fired(), fired);
        QCOMPARE(recorder.silentChanges(), QStringList());
    }

    // A new location changes the active flags of the rows in place; a new role changes the rows.
    void entriesFollowTheLocationAndTheRole()
    {
        QAbstractItemModel* sidebar = vm->sidebarEntries();
        // The testers live until the end of the function and check the models' consistency during
        // the location and role changes too.
        QAbstractItemModelTester tester(sidebar, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester bottomTester(vm->bottomEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester drawerTester(vm->drawerEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(column(sidebar, "label"), (QStringList{"TICKETS", "My Tickets", "Assigned to me"}));
        QCOMPARE(column(sidebar, "active"), (QStringList{"false", "true", "false"}));
        QCOMPARE(column(vm->bottomEntries(), "kind"), (QStringList{"item", "item"}));

        QSignalSpy reset(sidebar, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(sidebar, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(sidebar, &QAbstractItemModel::dataChanged);
        router->go("/tickets?scope=assigned");
        QCOMPARE(column(sidebar, "active"), (QStringList{"false", "false", "true"}));
        QCOMPARE(reset.count() + inserted.count(), 0);
        // Row 1 goes from true to false and row 2 from false to true, one signal each; the heading
        // in row 0 stays false and must not be reported.
        QCOMPARE(changed.count(), 2);
        // Argument 2 of dataChanged is the list of changed roles: only "active" may be named,
        // since an empty list would mean that all roles changed.
        for (const auto& args : changed)
            QCOMPARE(args.at(2).value<QList<int>>(), QList<int>{sidebar->roleNames().key("active")});

        signIn(adminUser());
        QStringList labels;
        // The expected labels come from the navigation rules themselves, so this checks that the
        // model follows them, not what they contain.
        for (const shell::NavEntry& e : shell::navEntries(shell::NavPlace::Sidebar, true))
            labels << e.label;
        QCOMPARE(column(sidebar, "label"), labels);
        QCOMPARE(column(vm->bottomEntries(), "label"), (QStringList{"Dashboard", "Tickets", "Customers", "More"}));
        QCOMPARE(column(vm->bottomEntries(), "kind").last(), QStringLiteral("more"));
    }
};

QTEST_GUILESS_MAIN(TestShellViewModel)
#include "test_shell_view_model.moc"
