/*
 * Keeps the current user's drafts in memory and mirrors them to a file through jobs on a single
 * thread. Construction starts the read; adopt() runs once the read has finished and setUser() has
 * been called, whichever comes last. From then on put() edits the list and restarts a save timer,
 * until the user leaves and the drafts are dropped. The coroutines are tied to the store, so their
 * remaining steps do not run once it is destroyed.
 */
#include "drafts/draft_store.h"

#include "async/background.h"

#include <QDir>
#include <QThreadPool>
#include <QtDebug>

#include <algorithm>

namespace corvane {

namespace {

// The one thread that reads and writes drafts files: its jobs run one after the other in the
// order given, also across stores (the store of a closed window and the one that follows it).
// A static object, so the process waits for the last write when it ends.
QThreadPool& fileLane()
{
    static QThreadPool lane;
    static const bool oneThread = [] {
        lane.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(oneThread);
    return lane;
}

bool blank(const DraftStore::Fields& fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString& v) { return v.trimmed().isEmpty(); });
}

}  // namespace

DraftStore::DraftStore(QString path, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_clock(clock)
{
    read().withOwner(this).start();
}

DraftStore::~DraftStore()
{
    // A set timer means edits that no write has taken yet. The job below owns copies of path and
    // text, as it may run after the store has gone.
    const bool pending = m_timer != 0;
    cancelTimer();
    if (!pending || !m_writable || !m_adopted)
        return;
    fileLane().start([path = m_path, text = draft_file::toJson(m_drafts)] {
        try {
            draft_file::write(path, text);
        } catch (const std::exception& e) {
            qWarning().noquote() << e.what();
        }
    });
}

QString DraftStore::pathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("drafts.json"));
}

Task<> DraftStore::read()
{
    auto job = [path = m_path] { return draft_file::read(path); };
    const draft_file::ReadResult result = co_await inBackground(fileLane(), std::move(job));
    if (!result.problem.isEmpty())
        qWarning().noquote() << "Drafts" << m_path << "not usable:" << result.problem;
    m_writable = result.writable;
    m_fileDrafts = result.drafts;
    m_fileRead = true;
    if (m_user)
        adopt();
}

void DraftStore::adopt()
{
    // Both callers ensure the outer optional is set. An inner nullopt means nobody is signed in:
    // no entry matches and all count as others'.
    const std::optional<qint64> user = *m_user;
    bool others = false;
    for (const Draft& d : std::as_const(m_fileDrafts)) {
        if (user && d.userId == *user)
            m_drafts.append(d);
        else
            others = true;
    }
    m_fileDrafts.clear();
    m_adopted = true;
    // Nobody else's drafts stay on this machine (a sign-out that never finished, a crash).
    if (others && m_writable) {
        const bool was = saving();
        ++m_writes;
        const std::optional<QByteArray> text =
            m_drafts.isEmpty() ? std::nullopt : std::optional<QByteArray>(draft_file::toJson(m_drafts));
        write(text).withOwner(this).start();
        if (was != saving())
            emit savingChanged();
    }
    emit readyChanged();
}

void DraftStore::setUser(std::optional<qint64> userId)
{
    // The first call passes even with nullopt, because the outer optional is still empty; adopting
    // depends on it.
    if (m_user && *m_user == userId)
        return;
    const std::optional<std::optional<qint64>> was = std::exchange(m_user, userId);
    if (!m_adopted) {
        if (m_fileRead)
            adopt();
        return;
    }
    if (!was || !*was)
        return;  // nobody was signed in: there are no drafts to drop
    // The user left (signed out, or another signed in): their drafts go, here and on disk.
    const bool wasSaving = saving();
    // Stops the pending save, which would otherwise recreate the file after its removal. Writes
    // already queued run before the removal, as the lane has one thread.
    cancelTimer();
    m_drafts.clear();
    if (m_writable) {
        ++m_writes;
        write(std::nullopt).withOwner(this).start();
    }
    if (wasSaving != saving())
        emit savingChanged();
    emit cleared();
}

DraftStore::Fields DraftStore::draft(const QString& key) const
{
    for (const Draft& d : m_drafts)
        if (d.key == key)
            return d.fields;
    return {};
}

void DraftStore::put(const QString& key, const Fields& fields)
{
    if (!m_adopted || !m_user || !*m_user)
        return;
    const auto at = std::find_if(m_drafts.cbegin(), m_drafts.cend(), [&key](const Draft& d) { return d.key == key; });
    if (blank(fields)) {
        if (at == m_drafts.cend())
            return;
        m_drafts.erase(at);
        saveSoon();
        return;
    }
    // Cut before comparing: stored drafts are cut too, so text that differs only past the limit
    // counts as unchanged and starts no save.
    Draft draft = draft_file::bounded({**m_user, key, fields});
    if (at != m_drafts.cend()) {
        if (*at == draft)
            return;
        // Appended again below, so an edited draft becomes the newest and is the last to be
        // dropped at the limit.
        m_drafts.erase(at);
    }
    m_drafts.append(std::move(draft));
    if (m_drafts.size() > draft_file::kMaxDrafts)
        m_drafts.removeFirst();
    saveSoon();
}

void DraftStore::saveSoon()
{
    if (!m_writable)
        return;
    const bool was = saving();
    // Each edit restarts the delay, so a burst of them ends in one write.
    cancelTimer();
    if (Clock* clock = m_clock.get())
        m_timer = clock->schedule(kSaveDelayMs, [this] {
            // Zeroed first: the timer has fired, and saveNow() or the destructor must not take it
            // for a pending save.
            m_timer = 0;
            startWrite();
        });
    if (was != saving())
        emit savingChanged();
}

void DraftStore::saveNow()
{
    if (!m_timer)
        return;
    cancelTimer();
    startWrite();
}

void DraftStore::startWrite()
{
    ++m_writes;
    write(draft_file::toJson(m_drafts)).withOwner(this).start();
    emit savingChanged();
}

Task<> DraftStore::write(std::optional<QByteArray> text)
{
    std::function<void()> job = [path = m_path, text = std::move(text)] {
        if (text)
            draft_file::write(path, *text);
        else
            draft_file::removeAll(path);
    };
    // A failed job is logged and the count below still drops. TaskCancelled is not a
    // std::exception, so it skips the rest, which would touch members of a store that has gone.
    try {
        co_await inBackground(fileLane(), std::move(job));
    } catch (const std::exception& e) {
        qWarning().noquote() << e.what();
    }
    --m_writes;
    if (!saving())
        emit savingChanged();
}

void DraftStore::cancelTimer()
{
    if (m_timer)
        m_clock.cancel(std::exchange(m_timer, 0));
}

}  // namespace corvane
