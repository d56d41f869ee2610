#include "services/service_lifecycle.h"

#include <QtTest>

using namespace corvane;

namespace {

AsyncValue<AuthState> signedInAs(const char* role)
{
    User u;
    u.id = 1;
    u.email = "a@corvane.it";
    u.role = role;
    return AsyncValue<AuthState>::data(AuthState{u});
}

}  // namespace

class TestServiceLifecycle : public QObject {
    Q_OBJECT
private slots:
    void startsAndStopsInOrder_data()
    {
        QTest::addColumn<QList<int>>("sequence");  // 0 loading, 1 signed out, 2 customer, 3 admin, 4 error, 5 reloading customer
        QTest::addColumn<QStringList>("calls");
        const QStringList start{"activity.start", "notifications.init", "stream.start", "tray.init"};
        const QStringList stop{"activity.stop", "stream.stop"};
        QTest::newRow("start without session") << QList<int>{1} << stop;
        QTest::newRow("restored session") << QList<int>{2} << start;
        QTest::newRow("admin too") << QList<int>{3} << start;
        QTest::newRow("sign out and in") << QList<int>{2, 1, 3} << start + stop + start;
        QTest::newRow("failed load stops") << QList<int>{4} << stop;
        QTest::newRow("loading again stops") << QList<int>{5} << stop;
    }
    void startsAndStopsInOrder()
    {
        QFETCH(QList<int>, sequence);
        QFETCH(QStringList, calls);
        QStringList got;
        const auto rec = [&](const char* name) { return [&got, name] { got << name; }; };
        ServiceLifecycle lifecycle({rec("activity.start"), rec("notifications.init"), rec("stream.start"),
                                    rec("tray.init"), rec("activity.stop"), rec("stream.stop")});
        for (int step : sequence) {
            switch (step) {
            case 0: lifecycle.authChanged(AsyncValue<AuthState>::loading()); break;
            case 1: lifecycle.authChanged(AsyncValue<AuthState>::data(AuthState{})); break;
            case 2: lifecycle.authChanged(signedInAs("CUSTOMER")); break;
            case 3: lifecycle.authChanged(signedInAs("ADMIN")); break;
            case 4: lifecycle.authChanged(AsyncValue<AuthState>::error("broken")); break;
            case 5: lifecycle.authChanged(signedInAs("CUSTOMER").reloading()); break;
            }
        }
        QCOMPARE(got, calls);
    }

    void missingServicesAreSkipped()
    {
        ServiceLifecycle lifecycle({});
        lifecycle.authChanged(signedInAs("ADMIN"));
        lifecycle.authChanged(AsyncValue<AuthState>::data(AuthState{}));
    }
};

QTEST_GUILESS_MAIN(TestServiceLifecycle)
#include "test_service_lifecycle.moc"
