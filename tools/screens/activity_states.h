#pragma once

// Brings the process-wide activity synchronisation into each state its card shows, with the
// ActivityWatch stand-in, a peer that never answers and a broken privacy list.

#include <QString>
#include <QTcpServer>

#include <memory>

class AwStandin;

class ActivityStates {
public:
    ActivityStates();
    ~ActivityStates();

    // A pass under way: ActivityWatch accepts the connection and never answers.
    void startSyncing();
    // Waits for the pass under way to end.
    bool finishSyncing();
    // A pass that uploaded the stand-in's day.
    bool synced();
    // A pass that failed on a privacy list that cannot be read.
    bool failed();
    // Tracking paused by the user.
    void paused();
    // Back to tracking with a readable privacy list.
    void reset();

private:
    std::unique_ptr<AwStandin> m_standin;
    QTcpServer m_silent;
};
