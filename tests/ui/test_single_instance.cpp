// Real `corvane` processes: the second start brings the first one's window forward and exits,
// also when both start at once; a socket left by a killed instance does not stop the next start.

#include "single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace corvane;

// The tests start the program as child processes and use a SingleInstance in the test process as a
// probe. The configuration folder tells instances apart, while the runtime folder is common to the
// children and the probe so that they can find each other. answers() is the point of
// synchronisation: a test goes on once an instance has confirmed a request, not merely once a
// process exists.
class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    QTemporaryDir config;

    // The caller owns the child: destroying a QProcess kills its process, so a check that fails
    // early leaves none running.
    std::unique_ptr<QProcess> launch(const QString& configDir)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("CORVANE_CONFIG_DIR", configDir);
        env.insert("CORVANE_API_BASE_URL", "http://127.0.0.1:9");
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CORVANE_PROGRAM), {});
        return p;
    }

    // True once a running instance for `configDir` confirms an activation request.
    bool answers(const QString& configDir)
    {
        SingleInstance probe(configDir);
        QElapsedTimer t;
        t.start();
        // A child may still be starting, so a failed request is repeated. The limit is tested
        // before each attempt, so the last one can end a little after 20 seconds.
        while (t.elapsed() < 20000) {
            if (probe.activateRunning(1000))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    static void stop(QProcess& p)
    {
        p.terminate();
        // The second wait makes sure the process is gone on return, because another test uses the
        // same configuration folder.
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        // A runtime folder is expected to be open to its owner only.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The probe runs in this process, so it needs the same runtime folder as the children.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    void secondStartActivatesTheFirstAndExits()
    {
        auto first = launch(config.path());
        QVERIFY(first->waitForStarted());
        // waitForStarted() only shows that the process exists; without this wait the second copy
        // could become the running instance.
        QVERIFY(answers(config.path()));

        auto second = launch(config.path());
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);

        // Another configuration folder is another instance.
        QTemporaryDir otherConfig;
        auto other = launch(otherConfig.path());
        QVERIFY(answers(otherConfig.path()));
        QCOMPARE(other->state(), QProcess::Running);
        stop(*other);
        stop(*first);
    }

    void twoCopiesStartedTogetherLeaveOne()
    {
        QTemporaryDir together;
        auto a = launch(together.path());
        auto b = launch(together.path());
        QVERIFY(answers(together.path()));
        // One hands over and ends well; the other stays.
        QTRY_VERIFY_WITH_TIMEOUT(a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning, 20000);
        // Either copy may win, so the roles are read from the states. If both had ended, a would
        // count as ended and the check that b still runs would fail.
        QProcess& ended = a->state() == QProcess::NotRunning ? *a : *b;
        QProcess& stays = &ended == a.get() ? *b : *a;
        QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.exitCode(), 0);
        QCOMPARE(stays.state(), QProcess::Running);
        stop(stays);
    }

    void aKilledInstanceDoesNotBlockTheNextStart()
    {
        auto first = launch(config.path());
        QVERIFY(answers(config.path()));
        ::kill(pid_t(first->processId()), SIGKILL);  // leaves its socket file behind
        // The next start must meet only the leftover socket, not a process that is still dying.
        QVERIFY(first->waitForFinished(10000));

        auto next = launch(config.path());
        QVERIFY(answers(config.path()));
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
