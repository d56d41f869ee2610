#include "bench_probe.h"

#include "hooks.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace corvane {

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void mark(const char* name, qint64 at)
{
    std::fprintf(stderr, "corvane-bench %s %lld\n", name, static_cast<long long>(at));
    std::fflush(stderr);
}

int positiveFromEnv(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QList<qint64> numbersFromEnv(const char* name)
{
    QList<qint64> out;
    for (const QString& part : qEnvironmentVariable(name).split(u',', Qt::SkipEmptyParts))
        if (const qint64 n = part.trimmed().toLongLong(); n > 0)
            out.append(n);
    return out;
}

// Private_Clean + Private_Dirty, as the benchmark reads them for a whole process.
long long privateKb()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    long long total = 0;
    std::string line;
    while (std::getline(rollup, line)) {
        long long kb = 0;
        if (std::sscanf(line.c_str(), "Private_Clean: %lld kB", &kb) == 1
            || std::sscanf(line.c_str(), "Private_Dirty: %lld kB", &kb) == 1)
            total += kb;
    }
    return total;
}

// Items on display, by the visual tree: what Loaders and views create is not
// always a QObject child of what shows it.
template <typename Visit>
void forShownItems(QQuickItem* item, const Visit& visit)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return;
    visit(*item);
    for (QQuickItem* child : item->childItems())
        forShownItems(child, visit);
}

template <typename Test>
bool anyShown(QQuickItem* root, const Test& test)
{
    bool shown = false;
    forShownItems(root, [&](const QQuickItem& item) { shown = shown || test(item); });
    return shown;
}

}  // namespace

void BenchProbe::installIfAsked(QQuickWindow& window)
{
    if (qEnvironmentVariableIsEmpty("CORVANE_BENCH_MARKS"))
        return;
    new BenchProbe(window);
}

BenchProbe::BenchProbe(QQuickWindow& window)
    : QObject(&window)
    , m_window(&window)
    , m_rows(positiveFromEnv("CORVANE_BENCH_LIST_ROWS", 20))
    , m_comments(positiveFromEnv("CORVANE_BENCH_COMMENTS", 50))
    , m_ticketId(qEnvironmentVariable("CORVANE_BENCH_OPEN_TICKET").toLongLong())
    , m_path(qEnvironmentVariable("CORVANE_BENCH_OPEN_PATH"))
    , m_recordRows(positiveFromEnv("CORVANE_BENCH_RECORD_ROWS", 8))
    , m_cycle(numbersFromEnv("CORVANE_BENCH_CYCLE"))
    , m_hide(!qEnvironmentVariableIsEmpty("CORVANE_BENCH_HIDE"))
{
    for (qint64 step : numbersFromEnv("CORVANE_BENCH_CYCLE_MARKS"))
        m_cycleMarks.append(int(step));
    // The time is taken where the frame was swapped (the render thread, under the threaded
    // render loop); the items are looked at on their own thread.
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [this] {
            const qint64 at = monotonicNs();
            QMetaObject::invokeMethod(this, [this, at] { frameSwapped(at); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void BenchProbe::frameSwapped(qint64 at)
{
    switch (m_waiting) {
    case Waiting::FirstFrame:
        mark("first-frame", at);
        m_waiting = Waiting::List;
        break;
    case Waiting::List:
        if (!m_path.isEmpty()) {
            if (!homeShown())
                break;
            mark("home-drawn", at);
            m_waiting = Waiting::Records;
            hooks::fireOpenPath(m_path);
            break;
        }
        if (!listShown())
            break;
        mark("list-drawn", at);
        if (m_hide) {
            m_waiting = Waiting::Done;
            disconnect(m_window, nullptr, this, nullptr);
            m_window->hide();
            mark("hidden", monotonicNs());
        } else if (m_ticketId > 0) {
            m_waiting = Waiting::Detail;
            hooks::fireOpenTicket(m_ticketId);
        } else {
            nextInCycle();
        }
        break;
    case Waiting::Detail:
        if (!commentsShown())
            break;
        mark("detail-drawn", at);
        nextInCycle();
        break;
    case Waiting::Records:
        if (!recordsShown())
            break;
        mark("records-drawn", at);
        nextInCycle();
        break;
    case Waiting::Cycle:
        if (!ticketShown(m_cycle.at(m_step - 1)))
            break;
        if (m_cycleMarks.contains(m_step)) {
            // Deferred deletions and the page's last loads run before memory is read.
            m_waiting = Waiting::Settling;
            QTimer::singleShot(1000, this, [this] {
                std::fprintf(stderr, "corvane-bench kb-%d %lld\n", m_step, privateKb());
                std::fflush(stderr);
                nextInCycle();
            });
        } else {
            nextInCycle();
        }
        break;
    case Waiting::Settling:
    case Waiting::Done:
        break;
    }
}

void BenchProbe::nextInCycle()
{
    if (m_step >= m_cycle.size()) {
        m_waiting = Waiting::Done;
        if (m_window)
            disconnect(m_window, nullptr, this, nullptr);
        return;
    }
    m_waiting = Waiting::Cycle;
    hooks::fireOpenTicket(m_cycle.at(m_step++));
    // A frame comes when the page changes; nothing else need be asked for.
    if (m_window)
        m_window->update();
}

// The ticket's page on top, loaded (its thread only shows then).
bool BenchProbe::ticketShown(qint64 id) const
{
    bool shown = false;
    forShownItems(m_window->contentItem(), [&](const QQuickItem& item) {
        if (item.objectName() != u"detailScroller")
            return;
        const auto* vm = item.property("vm").value<QObject*>();
        if (vm && vm->property("ticketId").toLongLong() == id)
            shown = true;
    });
    return shown;
}

bool BenchProbe::listShown() const
{
    return anyShown(m_window->contentItem(), [this](const QQuickItem& item) { return isTicketList(item); });
}

bool BenchProbe::isTicketList(const QQuickItem& item) const
{
    const QString name = item.objectName();
    return (name == u"ticketTable" || name == u"ticketCards") && item.property("count").toInt() >= m_rows;
}

// The first page after sign-in: the ticket list, or an administrator's dashboard.
bool BenchProbe::homeShown() const
{
    return anyShown(m_window->contentItem(), [this](const QQuickItem& item) {
        return isTicketList(item) || item.objectName() == u"ticketCounters";
    });
}

bool BenchProbe::recordsShown() const
{
    return anyShown(m_window->contentItem(), [this](const QQuickItem& item) {
        return item.objectName() == u"recordList" && item.property("count").toInt() >= m_recordRows;
    });
}

// The thread holds every comment and draws the first of them: a long thread builds tiles only
// for what is on screen, so counting tiles would never reach its size.
bool BenchProbe::commentsShown() const
{
    bool holdsAll = false;
    bool tileShown = false;
    forShownItems(m_window->contentItem(), [&](const QQuickItem& item) {
        const QString name = item.objectName();
        if (name == u"detailScroller" && item.property("count").toInt() >= m_comments)
            holdsAll = true;
        else if (name == u"commentTile")
            tileShown = true;
    });
    return holdsAll && tileShown;
}

}  // namespace corvane
