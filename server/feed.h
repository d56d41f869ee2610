// The live comment feed: a server-sent-events stream per signed-in client.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

namespace corvane {

// Wakes every open stream when a comment has been committed.
class FeedHub {
public:
    void publish();
    // Blocks until a publish after SEEN, the deadline, or shutdown; returns the
    // current generation.
    std::uint64_t waitFor(std::uint64_t seen, std::chrono::steady_clock::time_point deadline);
    std::uint64_t generation();
    void shutdown();
    bool stopping();

    // Counts a new stream of USER unless PERUSER are open already.
    bool tryOpen(std::int64_t userId, int perUser);
    void closed(std::int64_t userId);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::map<std::int64_t, int> open_;  // open streams per user
};

}  // namespace corvane
