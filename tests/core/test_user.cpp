/*
 * Reads users from JSON and checks the admin flag, the name to display and the error for a bad
 * field. Each row expects either an error text or the two derived values, and the test takes one
 * path or the other.
 */
#include "models/user.h"

#include <QtTest>

using namespace corvane;

class TestUser : public QObject {
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("display");
        QTest::newRow("full") << R"({"id":1,"email":"anna@corvane.it","name":"Anna","role":"ADMIN","tenantId":2})" << "" << true << "Anna";
        // Without a usable name, the part of the email before the @ is shown, "bob" here; an email
        // with no @ is shown whole. A missing role and a null one both mean not an admin.
        QTest::newRow("no role is customer") << R"({"id":1,"email":"bob@x.it"})" << "" << false << "bob";
        QTest::newRow("lower-case admin") << R"({"id":1,"email":"c@x.it","role":"admin"})" << "" << true << "c";
        QTest::newRow("empty name") << R"({"id":1,"email":"dan@x.it","name":""})" << "" << false << "dan";
        QTest::newRow("null role") << R"({"id":1,"email":"e@x.it","role":null})" << "" << false << "e";
        QTest::newRow("email without at") << R"({"id":1,"email":"frank"})" << "" << false << "frank";
        QTest::newRow("missing id") << R"({"email":"a@b"})" << "user.id: expected an integer, got nothing" << false << "";
        QTest::newRow("text id") << R"({"id":"1","email":"a@b"})" << "user.id: expected an integer, got a string" << false << "";
        QTest::newRow("missing email") << R"({"id":1})" << "user.email: expected a string, got nothing" << false << "";
        QTest::newRow("text tenant") << R"({"id":1,"email":"a@b","tenantId":"2"})" << "user.tenantId: expected an integer, got a string" << false << "";
    }
    void reads()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        QFETCH(bool, admin);
        QFETCH(QString, display);
        try {
            const User u = User::fromJson(Json::parse(body.toStdString()));
            // Reached only when reading succeeded, so a row that expects an error fails here
            // instead of passing unnoticed.
            QVERIFY2(error.isEmpty(), "expected an error");
            QCOMPARE(u.isAdmin(), admin);
            QCOMPARE(u.displayName(), display);
        } catch (const JsonError& e) {
            // For a row that expects success, `error` is empty and the message differs from it, so
            // an unexpected exception fails the test too.
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestUser)
#include "test_user.moc"
