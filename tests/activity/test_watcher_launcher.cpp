// Starting ActivityWatch on Linux: a desktop entry when one is installed, else aw-qt on the PATH,
// started detached. Each case runs with a private PATH and private XDG folders holding stand-in
// launchers: shell scripts that record how they were started.

#include "activity/watcher_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// One file to create under the test's folder: relative path and content. Scripts are executable.
struct FileSpec {
    // Relative to the case's temporary folder; launch() creates missing parent folders before
    // writing the file.
    QString path;
    // Any "@DIR@" in it becomes the temporary folder's path when launch() writes the file. Text
    // starting with "#!" also gets the owner's execute bit.
    QString content;
};
using Files = QList<FileSpec>;

// A launcher script that writes its name, arguments and parent process id to $MARKER.
QString script(const QString& name)
{
    // Writes to a temporary name and then renames, so a marker that exists is a complete one. mv
    // has an absolute path because the private PATH does not hold it. printf reuses its format for
    // each argument, which gives one line apiece.
    return QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"%1\" \"$PPID\" \"$@\" > \"$MARKER.tmp\" && /bin/mv \"$MARKER.tmp\" \"$MARKER\"\n").arg(name);
}

// The extra lines go before Exec, still inside the main group. The second group carries its own
// Exec, so a reader that mixes groups would pick up "wrong".
QString entry(const QString& exec, const QString& extra = {})
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=ActivityWatch\nName[it]=ActivityWatch IT\n") + extra
        + QStringLiteral("Exec=") + exec + QStringLiteral("\n\n[Desktop Action x]\nExec=wrong\n");
}

}  // namespace

// Lets a whole folder layout be a column of the launch() table.
Q_DECLARE_METATYPE(Files)

class TestWatcherLauncher : public QObject {
    Q_OBJECT
private slots:
    void splitExec_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("args");  // empty: refused
        QTest::newRow("plain") << "aw-qt" << QStringList{"aw-qt"};
        // The double space must not produce an empty argument.
        QTest::newRow("arguments") << "aw-qt --testing  -v" << QStringList{"aw-qt", "--testing", "-v"};
        QTest::newRow("quoted spaces") << "\"/opt/Activity Watch/aw-qt\" --x" << QStringList{"/opt/Activity Watch/aw-qt", "--x"};
        // After C++ unescaping, the input holds a backslash before each quote, dollar, backtick
        // and backslash; inside quotes that backslash is dropped and $HOME is not expanded.
        QTest::newRow("escapes in quotes") << "aw \"a \\\"b\\\" \\$HOME \\`x\\` \\\\ c\""
                                           << QStringList{"aw", "a \"b\" $HOME `x` \\ c"};
        // File codes vanish as whole arguments instead of leaving empty strings behind.
        QTest::newRow("file codes dropped") << "aw-qt %U --flag %f" << QStringList{"aw-qt", "--flag"};
        // Codes also work in the middle of a word: %c takes the name passed by splitExec() and %%
        // becomes one percent sign.
        QTest::newRow("percent and name") << "aw --title=%c --pct=50%%" << QStringList{"aw", "--title=ActivityWatch", "--pct=50%"};
        QTest::newRow("entry file") << "aw --from %k" << QStringList{"aw", "--from", "/apps/aw-qt.desktop"};
        QTest::newRow("codes kept inside quotes") << "aw \"%U\"" << QStringList{"aw", "%U"};
        // The complete first word does not save the line; an unclosed quote refuses all of it.
        QTest::newRow("open quote") << "aw \"unfinished" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Dropping the code leaves no program to run, so this is refused like an empty line.
        QTest::newRow("only a code") << "%U" << QStringList{};
    }
    void splitExec()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, args);
        QCOMPARE(splitDesktopExec(exec, QStringLiteral("ActivityWatch"), QStringLiteral("/apps/aw-qt.desktop")).value_or(QStringList{}),
                 args);
    }

    void desktopEntryValues()
    {
        // The reader sees "a\\b \s" for Exec: it yields a, one backslash, b and two spaces, so the
        // escaped space survives trimming. The first Exec wins over the second.
        const auto entry = readDesktopEntry(QStringLiteral(
            "# comment\n[Other]\nExec=no\n[Desktop Entry]\nName = Activity\\sWatch\nName[de]=x\nExec=a\\\\b \\s\nExec=second\n"));
        QVERIFY(entry);
        QCOMPARE(entry->value("Name"), QString("Activity Watch"));
        QCOMPARE(entry->value("Exec"), QString("a\\b  "));
        QVERIFY(!entry->contains("Name[de]"));
        // Without the main group there is no entry at all, rather than an empty one.
        QVERIFY(!readDesktopEntry(QStringLiteral("[Other]\nExec=x\n")));
    }

    void launch_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("started");  // the script that ran, "" when nothing starts
        QTest::addColumn<QStringList>("args");

        // These two prefixes match XDG_DATA_HOME and XDG_DATA_DIRS as launch() sets them.
        const QString home = QStringLiteral("home/applications/");
        const QString system = QStringLiteral("system/applications/");
        const FileSpec onPath{QStringLiteral("bin/aw-qt"), script("path aw-qt")};
        const FileSpec installed{QStringLiteral("opt/Activity Watch/aw-qt"), script("installed")};
        const QString installedExec = QStringLiteral("\"@DIR@/opt/Activity Watch/aw-qt\" --no-gui \"two words\" %U");

        QTest::newRow("launcher on the PATH") << Files{onPath} << "path aw-qt" << QStringList{};
        QTest::newRow("desktop entry first")
            << Files{onPath, installed, {home + "aw-qt.desktop", entry(installedExec)}} << "installed"
            << QStringList{"--no-gui", "two words"};
        // A bare program name in Exec is resolved through the PATH, which includes system/bin.
        QTest::newRow("entry in a system folder, program by name")
            << Files{{"system/bin/aw-qt-wrapper", script("wrapper")}, {system + "activitywatch.desktop", entry("aw-qt-wrapper --x")}}
            << "wrapper" << QStringList{"--x"};
        QTest::newRow("hidden entry ignored")
            << Files{onPath, installed, {home + "aw-qt.desktop", entry(installedExec, "Hidden=true\n")}} << "path aw-qt" << QStringList{};
        QTest::newRow("entry whose TryExec is missing ignored")
            << Files{onPath, installed, {home + "aw-qt.desktop", entry(installedExec, "TryExec=/nowhere/aw-qt\n")}} << "path aw-qt"
            << QStringList{};
        QTest::newRow("entry whose program is missing ignored")
            << Files{onPath, {home + "aw-qt.desktop", entry("/nowhere/aw-qt")}} << "path aw-qt" << QStringList{};
        // The file names are swapped between the folders, so the home entry can win only by folder
        // and not by name.
        QTest::newRow("home entry before system entry")
            << Files{installed, {"system/bin/aw-qt-wrapper", script("wrapper")}, {system + "aw-qt.desktop", entry("aw-qt-wrapper")},
                     {home + "activitywatch.desktop", entry(installedExec)}}
            << "installed" << QStringList{"--no-gui", "two words"};
        QTest::newRow("not installed") << Files{} << "" << QStringList{};
        // The content lacks "#!", so the file is written without the execute bit and must not
        // count as a launcher.
        QTest::newRow("launcher not executable") << Files{{"bin/aw-qt", "x"}} << "" << QStringList{};
        QTest::newRow("broken entry only") << Files{{home + "aw-qt.desktop", entry("\"unfinished")}} << "" << QStringList{};
    }
    void launch()
    {
        QFETCH(Files, files);
        QFETCH(QString, started);
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        for (const FileSpec& f : files) {
            const QString path = dir.filePath(f.path);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Replaces in a copy, since the row's own content is const.
            out.write(QString(f.content).replace("@DIR@", dir.path()).toUtf8());
            out.close();
            if (f.content.startsWith(u"#!"))
                QVERIFY(out.setPermissions(out.permissions() | QFileDevice::ExeOwner));
        }
        QDir().mkpath(dir.filePath("bin"));
        // Starts empty, so launchers and folders of the machine running the test cannot leak in.
        QProcessEnvironment env;
        env.insert("PATH", dir.filePath("bin") + ":" + dir.filePath("system/bin"));
        env.insert("HOME", dir.path());
        env.insert("XDG_DATA_HOME", dir.filePath("home"));
        // The "empty" folder is never created; the search has to get past it to reach "system".
        env.insert("XDG_DATA_DIRS", dir.filePath("empty") + ":" + dir.filePath("system"));
        const QString marker = dir.filePath("started");
        env.insert("MARKER", marker);

        const WatcherLauncher launcher(env);
        QCOMPARE(launcher.launch(), !started.isEmpty());
        if (started.isEmpty()) {
            QVERIFY(!launcher.command());
            return;
        }
        // A detached start does not wait for the script, so the marker is polled for.
        QTRY_VERIFY(QFileInfo::exists(marker));
        QFile in(marker);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
        // The output ends in a newline, so the split leaves an empty last piece. Without this, a
        // launcher started with no arguments would seem to have one.
        lines.removeLast();
        QCOMPARE(lines.value(0), started);
        // Detached: the launcher is not our child, so it lives on when the client quits.
        QVERIFY(lines.value(1).toLongLong() != QCoreApplication::applicationPid());
        QCOMPARE(lines.mid(2), args);
    }
};

QTEST_MAIN(TestWatcherLauncher)
#include "test_watcher_launcher.moc"
