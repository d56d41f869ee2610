// The buckets and events the stand-in serves, shared by the server's threads.
#pragma once

#include "aw_time.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace awstandin {

using Json = nlohmann::ordered_json;

// Input that ActivityWatch would refuse; the text says why.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    static constexpr std::size_t kMaxEventsPerBucket = 1'000'000;

    // Every bucket keyed by id, in order of creation: {"id", "created", "name", "type", "client",
    // "hostname", "data", "last_updated"}.
    Json bucketList() const;
    std::optional<Json> bucket(const std::string& id) const;
    // False when the bucket exists already. `meta` needs "type", "client" and "hostname" texts.
    bool createBucket(const std::string& id, const Json& meta);
    // The bucket's events newest first, those ending at or before `end` and still running at
    // `start` or later, at most `limit` (the newest ones) when `limit` is not negative. As in
    // ActivityWatch, an event that began before `start` comes back cut to begin there (same id,
    // shorter duration), and when `start` is a whole second the one that ended exactly at it
    // comes back as a zero-length copy. Nothing when the bucket does not exist.
    std::optional<Json> events(const std::string& id, std::optional<Micros> start, std::optional<Micros> end,
                               long long limit) const;
    // One event object or an array of them: {"timestamp", "duration", "data"}; all or nothing.
    // Returns the stored events with their ids. Throws BadInput; std::out_of_range for a missing
    // bucket.
    Json insert(const std::string& id, const Json& eventOrList);
    // Replaces everything with the file form: {"buckets": {"<id>": {"type", "client", "hostname",
    // "created"?, "events": [...]}}}. Throws BadInput.
    void load(const Json& file);

private:
    struct Event {
        std::int64_t id;
        Micros start;
        double duration;
        Json data;
    };
    struct Bucket {
        Json meta;
        std::vector<Event> events;  // oldest first
    };

    static Json eventJson(const Event& e);
    static Event readEvent(const Json& e);
    Json metaOf(const Bucket& b) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_order;
    std::map<std::string, Bucket> m_buckets;
    std::int64_t m_nextId = 1;
};

}  // namespace awstandin
