#include "activity_states.h"

#include "activity/activity_sync_controller.h"
#include "activity/privacy_filter.h"
#include "async/await.h"
#include "aw_standin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace corvane;

namespace {

void pointAt(const QString& url)
{
    qputenv("CORVANE_ACTIVITYWATCH_URL", url.toUtf8());
}

}  // namespace

ActivityStates::ActivityStates()
    : m_standin(std::make_unique<AwStandin>(std::nullopt, QStringList{"--hostname", "giulia-mbp"}))
{
    // The system completes connections to a listening socket by itself, so a client connects and
    // then waits for an answer nobody writes.
    m_silent.listen(QHostAddress::LocalHost);
}

ActivityStates::~ActivityStates() = default;

void ActivityStates::startSyncing()
{
    pointAt(QStringLiteral("http://127.0.0.1:%1").arg(m_silent.serverPort()));
    activitySyncProvider().requestSync();
}

bool ActivityStates::finishSyncing()
{
    return QTest::qWaitFor([] { return !activitySyncProvider().syncing(); }, 15000);
}

bool ActivityStates::synced()
{
    if (!m_standin->ok())
        return false;
    pointAt(m_standin->baseUrl());
    runUntilDone(activitySyncProvider().syncNow(true));
    return activitySyncProvider().available();
}

bool ActivityStates::failed()
{
    const QString path = privacyFilterPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(R"({"excludedApp": ["KeePassXC"]})") < 0)
        return false;
    // Closing flushes the file, so the pass below reads the full text.
    file.close();
    runUntilDone(activitySyncProvider().syncNow(true));
    return !activitySyncProvider().lastError().isEmpty();
}

void ActivityStates::paused()
{
    QFile::remove(privacyFilterPath());
    runUntilDone(activitySyncProvider().pause());
}

void ActivityStates::reset()
{
    QFile::remove(privacyFilterPath());
    runUntilDone(activitySyncProvider().resume());
    activitySyncProvider().stop();
}
