#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace corvane {

// Start-up timing marks for the client benchmark, written to standard error as
// "corvane-bench NAME NANOSECONDS" (CLOCK_MONOTONIC, the clock the benchmark reads
// when it starts the process). Only present when CORVANE_BENCH_MARKS is set:
//   first-frame   the window's first frame (the splash)
//   list-drawn    the first frame showing a ticket list of CORVANE_BENCH_LIST_ROWS rows (20)
//   detail-drawn  with CORVANE_BENCH_OPEN_TICKET=ID, the ticket opened once the list is drawn,
//                 and the first frame showing its thread of CORVANE_BENCH_COMMENTS comments (50)
// With CORVANE_BENCH_OPEN_PATH=PATH (a record list such as "/customers"), "home-drawn" marks the
// first page after sign-in (the ticket list, or an administrator's dashboard), that page is
// opened then, and "records-drawn" marks the first frame showing at least
// CORVANE_BENCH_RECORD_ROWS records (8).
// With CORVANE_BENCH_CYCLE=ID,ID,… the tickets are then opened one after the other, each replacing
// the one before, and after the steps listed in CORVANE_BENCH_CYCLE_MARKS=N,N,… (counted from 1)
// the probe waits a second and writes "corvane-bench kb-N KILOBYTES", its private memory.
// With CORVANE_BENCH_HIDE set, the window is hidden once the list is drawn (as closing it to the
// tray does) and "hidden" is marked.
class BenchProbe : public QObject {
    Q_OBJECT
public:
    static void installIfAsked(QQuickWindow& window);

private:
    explicit BenchProbe(QQuickWindow& window);
    void frameSwapped(qint64 at);
    bool listShown() const;
    bool isTicketList(const QQuickItem& item) const;
    bool commentsShown() const;
    bool ticketShown(qint64 id) const;
    bool homeShown() const;
    bool recordsShown() const;
    void nextInCycle();

    enum class Waiting { FirstFrame, List, Detail, Records, Cycle, Settling, Done };
    QPointer<QQuickWindow> m_window;
    Waiting m_waiting = Waiting::FirstFrame;
    int m_rows = 20;
    int m_comments = 50;
    qint64 m_ticketId = 0;
    QString m_path;
    int m_recordRows = 8;
    QList<qint64> m_cycle;
    QList<int> m_cycleMarks;
    bool m_hide = false;
    int m_step = 0;  // tickets of the cycle opened so far
};

}  // namespace corvane
