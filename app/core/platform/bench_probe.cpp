#include "bench_probe.h"

#include "hooks.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <cstdio>
#include <ctime>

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
{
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
        if (!listShown())
            break;
        mark("list-drawn", at);
        m_waiting = m_ticketId > 0 ? Waiting::Detail : Waiting::Done;
        if (m_ticketId > 0)
            hooks::fireOpenTicket(m_ticketId);
        break;
    case Waiting::Detail:
        if (!commentsShown())
            break;
        mark("detail-drawn", at);
        m_waiting = Waiting::Done;
        break;
    case Waiting::Done:
        break;
    }
    if (m_waiting == Waiting::Done && m_window)
        disconnect(m_window, nullptr, this, nullptr);
}

bool BenchProbe::listShown() const
{
    bool shown = false;
    forShownItems(m_window->contentItem(), [&](const QQuickItem& item) {
        const QString name = item.objectName();
        if ((name == u"ticketTable" || name == u"ticketCards") && item.property("count").toInt() >= m_rows)
            shown = true;
    });
    return shown;
}

bool BenchProbe::commentsShown() const
{
    int shown = 0;
    forShownItems(m_window->contentItem(), [&](const QQuickItem& item) {
        if (item.objectName() == u"commentTile")
            ++shown;
    });
    return shown >= m_comments;
}

}  // namespace corvane
