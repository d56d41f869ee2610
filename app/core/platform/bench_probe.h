#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace corvane {

// Start-up timing marks for the client benchmark, written to standard error as
// "corvane-bench NAME NANOSECONDS" (CLOCK_MONOTONIC, the clock the benchmark reads
// when it starts the process). Only present when CORVANE_BENCH_MARKS is set:
//   first-frame   the window's first frame (the splash)
//   list-drawn    the first frame showing a ticket list of CORVANE_BENCH_LIST_ROWS rows (20)
//   detail-drawn  with CORVANE_BENCH_OPEN_TICKET=ID, the ticket opened once the list is drawn,
//                 and the first frame showing its CORVANE_BENCH_COMMENTS comments (50)
class BenchProbe : public QObject {
    Q_OBJECT
public:
    static void installIfAsked(QQuickWindow& window);

private:
    explicit BenchProbe(QQuickWindow& window);
    void frameSwapped(qint64 at);
    bool listShown() const;
    bool commentsShown() const;

    enum class Waiting { FirstFrame, List, Detail, Done };
    QPointer<QQuickWindow> m_window;
    Waiting m_waiting = Waiting::FirstFrame;
    int m_rows = 20;
    int m_comments = 50;
    qint64 m_ticketId = 0;
};

}  // namespace corvane
