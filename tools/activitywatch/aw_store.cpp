/*
 * Keeps buckets of timed events in memory and answers queries on them as JSON. Input is checked
 * and converted before the stored data is changed, so a rejected value leaves that data as it was.
 * Starts are held in microseconds and durations in seconds, so an event's end is worked out where
 * it is needed. A map finds a bucket by id, while a separate list of ids remembers the order of
 * creation; one mutex guards both.
 */
#include "aw_store.h"

#include <algorithm>
#include <cmath>

namespace awstandin {

namespace {

// A missing key and a value of another type give the same error; `what` names the object at fault
// in its text.
std::string requireText(const Json& object, const char* key, const std::string& what)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw BadInput(what + ": \"" + key + "\" must be a text");
    return it->get<std::string>();
}

}  // namespace

Json Store::eventJson(const Event& e)
{
    Json out = Json::object();
    out["id"] = e.id;
    out["timestamp"] = formatTime(e.start);
    out["duration"] = e.duration;
    out["data"] = e.data;
    return out;
}

// The id stays 0 until insert() assigns the real one under the lock; an id in the input is
// ignored. For the two optional fields null counts as absent: the duration becomes 0 and the data
// an empty object.
Store::Event Store::readEvent(const Json& e)
{
    if (!e.is_object())
        throw BadInput("an event must be an object");
    const auto start = parseTime(requireText(e, "timestamp", "event"));
    if (!start)
        throw BadInput("event: \"timestamp\" is not an ISO-8601 date-time");
    double duration = 0;
    if (const auto d = e.find("duration"); d != e.end() && !d->is_null()) {
        if (!d->is_number() || !std::isfinite(d->get<double>()) || d->get<double>() < 0)
            throw BadInput("event: \"duration\" must be a number of seconds, not negative");
        duration = d->get<double>();
    }
    Json data = Json::object();
    if (const auto d = e.find("data"); d != e.end() && !d->is_null()) {
        if (!d->is_object())
            throw BadInput("event: \"data\" must be an object");
        data = *d;
    }
    return Event{0, *start, duration, std::move(data)};
}

// The caller must hold m_mutex: this reads the bucket's events and takes no lock itself.
Json Store::metaOf(const Bucket& b) const
{
    Json meta = b.meta;
    // Starting from the creation time gives an empty bucket a sensible value. All events are
    // scanned because they are sorted by start, not by end: one from 0 s lasting 100 s outlasts
    // one from 50 s lasting 10 s.
    Micros last = parseTime(meta.value("created", std::string())).value_or(0);
    for (const Event& e : b.events)
        last = std::max(last, e.start + static_cast<Micros>(std::llround(e.duration * 1e6)));
    meta["last_updated"] = formatTime(last);
    return meta;
}

Json Store::bucketList() const
{
    std::lock_guard lock(m_mutex);
    Json out = Json::object();
    for (const std::string& id : m_order)
        out[id] = metaOf(m_buckets.at(id));
    return out;
}

std::optional<Json> Store::bucket(const std::string& id) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_buckets.find(id);
    if (it == m_buckets.end())
        return std::nullopt;
    return metaOf(it->second);
}

bool Store::createBucket(const std::string& id, const Json& meta)
{
    if (id.empty())
        throw BadInput("a bucket needs an id");
    if (!meta.is_object())
        throw BadInput("bucket: expected an object");
    // Keys are picked one by one, so the "events" list that load() passes along does not end up in
    // the metadata.
    Json stored = Json::object();
    stored["id"] = id;
    stored["created"] = meta.contains("created") ? requireText(meta, "created", "bucket") : formatTime(nowMicros());
    if (!parseTime(stored["created"].get<std::string>()))
        throw BadInput("bucket: \"created\" is not an ISO-8601 date-time");
    // Normalised to UTC with six decimals: 2024-05-01T12:00:00+02:00 is kept as
    // 2024-05-01T10:00:00.000000+00:00.
    stored["created"] = formatTime(*parseTime(stored["created"].get<std::string>()));
    stored["name"] = nullptr;
    stored["type"] = requireText(meta, "type", "bucket");
    stored["client"] = requireText(meta, "client", "bucket");
    stored["hostname"] = requireText(meta, "hostname", "bucket");
    stored["data"] = Json::object();
    std::lock_guard lock(m_mutex);
    if (m_buckets.count(id))
        return false;
    // Both containers must gain the id under the same lock, since bucketList() looks up each
    // listed id with at(), which throws on a missing one.
    m_order.push_back(id);
    m_buckets[id] = Bucket{std::move(stored), {}};
    return true;
}

std::optional<Json> Store::events(const std::string& id, std::optional<Micros> start, std::optional<Micros> end,
                                  long long limit) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_buckets.find(id);
    if (it == m_buckets.end())
        return std::nullopt;
    Json out = Json::array();
    const auto& events = it->second.events;
    // ActivityWatch compares the start bound at whole seconds for events that end there, so on
    // a whole second the event that just ended comes back as a zero-length copy.
    const bool wholeSecond = start && *start % 1'000'000 == 0;
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (limit >= 0 && static_cast<long long>(out.size()) >= limit)
            break;
        const Micros eventEnd = e->start + static_cast<Micros>(std::llround(e->duration * 1e6));
        // Skips instead of stopping, because an older event further on may still end in time. An
        // event running past `end` is left out whole, not cut.
        if (end && eventEnd > *end)
            continue;
        if (!start || e->start >= *start) {
            out.push_back(eventJson(*e));
            continue;
        }
        // Began before the bound: still running there, or ended exactly on it.
        if (eventEnd > *start || (wholeSecond && eventEnd == *start)) {
            // With `start` at 10 s, an event from 7 s lasting 5 s ends at 12 s and is returned as
            // 10 s lasting 2 s. Working on a copy keeps the stored event intact.
            Event clipped = *e;
            clipped.start = *start;
            clipped.duration = static_cast<double>(eventEnd - *start) / 1e6;
            out.push_back(eventJson(clipped));
        }
    }
    return out;
}

Json Store::insert(const std::string& id, const Json& eventOrList)
{
    std::vector<Event> incoming;
    if (eventOrList.is_array()) {
        for (const Json& e : eventOrList)
            incoming.push_back(readEvent(e));
    } else {
        incoming.push_back(readEvent(eventOrList));
    }
    std::lock_guard lock(m_mutex);
    Bucket& bucket = m_buckets.at(id);
    // Checked before any id is handed out, so a refused batch uses up no ids and stores nothing.
    if (bucket.events.size() + incoming.size() > kMaxEventsPerBucket)
        throw BadInput("bucket is full");
    Json out = Json::array();
    for (Event& e : incoming) {
        e.id = m_nextId++;
        out.push_back(eventJson(e));
        bucket.events.push_back(std::move(e));
    }
    // events() walks this list backwards and relies on the order by start. Being stable, the sort
    // keeps equal starts in insertion order, so the later insert is returned first.
    std::stable_sort(bucket.events.begin(), bucket.events.end(),
                     [](const Event& a, const Event& b) { return a.start < b.start; });
    return out;
}

void Store::load(const Json& file)
{
    if (!file.is_object() || !file.contains("buckets") || !file["buckets"].is_object())
        throw BadInput("expected {\"buckets\": {...}}");
    // Filled as a separate store with its own mutex, so createBucket() and insert() can lock it
    // freely, and a bad bucket halfway through throws before the current contents are touched. Ids
    // start from 1 again.
    Store fresh;
    for (const auto& [id, bucket] : file["buckets"].items()) {
        fresh.createBucket(id, bucket);
        if (const auto events = bucket.find("events"); events != bucket.end()) {
            if (!events->is_array())
                throw BadInput("bucket " + id + ": \"events\" must be a list");
            fresh.insert(id, *events);
        }
    }
    std::lock_guard lock(m_mutex);
    m_order = std::move(fresh.m_order);
    m_buckets = std::move(fresh.m_buckets);
    m_nextId = fresh.m_nextId;
}

}  // namespace awstandin
