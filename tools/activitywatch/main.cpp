// corvane-aw-standin: a stand-in for ActivityWatch's local server (aw-server), for development and
// tests on machines where ActivityWatch is not installed. It speaks the part of ActivityWatch's
// REST interface that Corvane reads, with the same shapes and ordering, plus ActivityWatch's own
// endpoints for creating buckets and inserting events so that tests can add events while it runs.
#include "aw_store.h"
#include "working_day.h"

#include <httplib.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>

using namespace awstandin;

namespace {

// Limit for one request body, 64 MiB (67,108,864 bytes), handed to httplib in main.
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;
// Limit for a --data file, 256 MiB, since loadFile holds the whole text in memory before parsing
// it.
constexpr std::size_t kMaxDataFileBytes = 256 * 1024 * 1024;

// Returns 2 so that main can write "return usage()"; a failed load or bind exits with 1 instead.
int usage()
{
    std::cerr << "usage: corvane-aw-standin [--port N] [--bind ADDRESS] [--hostname NAME]\n"
                 "                          [--data FILE | --empty | --day YYYY-MM-DD] [--seed N]\n"
                 "Without --data or --empty it serves today's working day up to now (yesterday's when\n"
                 "the day has not begun yet); --day serves the whole of that day.\n";
    return 2;
}

// Reads a whole decimal number within [min, max]. stoll stops at the first character it cannot
// use, so comparing `used` with the length rejects "80x"; text without a number or beyond long
// long makes it throw, which gives false. `out` is written before the range check ("70000" as a
// port leaves 70000 there), so callers may use it only when the result is true.
bool readNumber(const std::string& text, long long min, long long max, long long& out)
{
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= min && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

std::string thisHost()
{
    // The zero fill and the size less one keep the name terminated even when gethostname cuts a
    // long name.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

void reply(httplib::Response& res, int status, const Json& body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void fail(httplib::Response& res, int status, const std::string& message)
{
    reply(res, status, Json{{"message", message}});
}

// On nullopt the 400 answer is already in `res`, so the caller only has to return. The last
// argument of parse turns exceptions off and yields a discarded value instead.
std::optional<Json> parseBody(const httplib::Request& req, httplib::Response& res)
{
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
        fail(res, 400, "the body is not JSON");
        return std::nullopt;
    }
    return body;
}

// httplib runs the handlers on its worker threads and they hold `store` by reference, so the store
// must outlive the server; main declares it first. The host name is copied into its handler.
void routes(httplib::Server& server, Store& store, const std::string& host)
{
    server.Get("/api/0/info", [host](const httplib::Request&, httplib::Response& res) {
        reply(res, 200, Json{{"hostname", host}, {"version", "v0.12.2 (corvane stand-in)"}, {"testing", false}});
    });
    // One handler under both spellings, because httplib matches the whole path. The pattern for a
    // single bucket needs at least one character after the slash, so it does not catch
    // "/api/0/buckets/".
    const auto list = [&store](const httplib::Request&, httplib::Response& res) { reply(res, 200, store.bucketList()); };
    server.Get("/api/0/buckets/", list);
    server.Get("/api/0/buckets", list);
    server.Get(R"(/api/0/buckets/([^/]+)/?)", [&store](const httplib::Request& req, httplib::Response& res) {
        if (const auto bucket = store.bucket(req.matches[1]))
            return reply(res, 200, *bucket);
        fail(res, 404, "There's no bucket named " + std::string(req.matches[1]));
    });
    server.Post(R"(/api/0/buckets/([^/]+)/?)", [&store](const httplib::Request& req, httplib::Response& res) {
        const auto body = parseBody(req, res);
        if (!body)
            return;
        try {
            // False from createBucket means the id is taken and is answered with 304; a malformed
            // description arrives as BadInput and becomes a 400.
            if (!store.createBucket(req.matches[1], *body))
                return fail(res, 304, "Bucket already exists");
            reply(res, 200, Json::object());
        } catch (const BadInput& e) {
            fail(res, 400, e.what());
        }
    });
    server.Get(R"(/api/0/buckets/([^/]+)/events)", [&store](const httplib::Request& req, httplib::Response& res) {
        std::optional<Micros> start, end;
        long long limit = -1;
        // The assignment sits inside the condition: a missing parameter leaves `start` empty
        // without an error, while a present but unreadable one is answered with 400. `end` works
        // the same way.
        if (req.has_param("start") && !(start = parseTime(req.get_param_value("start"))))
            return fail(res, 400, "start is not an ISO-8601 date-time");
        if (req.has_param("end") && !(end = parseTime(req.get_param_value("end"))))
            return fail(res, 400, "end is not an ISO-8601 date-time");
        // Without the parameter the limit stays at -1, a value clients may also send themselves.
        if (req.has_param("limit") && !readNumber(req.get_param_value("limit"), -1, 1'000'000'000, limit))
            return fail(res, 400, "limit is not a number");
        if (const auto events = store.events(req.matches[1], start, end, limit))
            return reply(res, 200, *events);
        fail(res, 404, "There's no bucket named " + std::string(req.matches[1]));
    });
    server.Post(R"(/api/0/buckets/([^/]+)/events)", [&store](const httplib::Request& req, httplib::Response& res) {
        const auto body = parseBody(req, res);
        if (!body)
            return;
        try {
            // An unknown bucket shows up as out_of_range from insert and turns into a 404, unlike
            // bad event data, which is a 400.
            reply(res, 200, store.insert(req.matches[1], *body));
        } catch (const BadInput& e) {
            fail(res, 400, e.what());
        } catch (const std::out_of_range&) {
            fail(res, 404, "There's no bucket named " + std::string(req.matches[1]));
        }
    });
}

bool loadFile(Store& store, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "corvane-aw-standin: cannot read " << path << "\n";
        return false;
    }
    std::string text;
    char chunk[64 * 1024];
    // The last read usually falls short and sets the fail bit, but gcount still tells how much
    // arrived, so the tail is kept. A file of 100,000 bytes comes in as 65,536, then 34,464, then
    // 0, which ends the loop. The size test stops reading at most one chunk past the limit.
    while (text.size() <= kMaxDataFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDataFileBytes) {
        std::cerr << "corvane-aw-standin: " << path << " is larger than " << kMaxDataFileBytes << " bytes\n";
        return false;
    }
    // Errors from parsing and from the store's own checks both end here and make main exit with 1.
    try {
        store.load(Json::parse(text));
        return true;
    } catch (const std::exception& e) {
        std::cerr << "corvane-aw-standin: " << path << ": " << e.what() << "\n";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int port = 5600;
    std::string bind = "127.0.0.1", host = thisHost(), dataFile, day;
    bool empty = false;
    long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        // A number that fails has already moved `i` on, but `arg` then matches no later branch and
        // ends in usage(). Port 0 is allowed and asks the system for a free port.
        if (arg == "--port" && hasValue && readNumber(argv[++i], 0, 65535, number))
            port = static_cast<int>(number);
        else if (arg == "--bind" && hasValue)
            bind = argv[++i];
        else if (arg == "--hostname" && hasValue)
            host = argv[++i];
        else if (arg == "--data" && hasValue)
            dataFile = argv[++i];
        else if (arg == "--day" && hasValue)
            day = argv[++i];
        else if (arg == "--seed" && hasValue && readNumber(argv[++i], 0, 0xffffffffLL, number))
            seed = number;
        else if (arg == "--empty")
            empty = true;
        else
            return usage();
    }
    // At most one source of data may be named: a file, a day or none at all.
    if (int(!dataFile.empty()) + int(!day.empty()) + int(empty) > 1)
        return usage();

    Store store;
    if (!dataFile.empty()) {
        if (!loadFile(store, dataFile))
            return 1;
    } else if (!empty) {
        constexpr Micros kHour = 3'600'000'000LL;
        Micros from, to;
        if (!day.empty()) {
            const auto midnight = localMidnightOf(day);
            if (!midnight)
                return usage();
            // The working day runs from 08:30 to 18:00, counted from local midnight.
            from = *midnight + 8 * kHour + kHour / 2;
            to = *midnight + 18 * kHour;
        } else {
            const Micros now = nowMicros();
            from = localMidnight(now) + 8 * kHour + kHour / 2;
            // Today's data stops at the present moment, or at 18:00 once that has passed.
            to = std::min(now, localMidnight(now) + 18 * kHour);
            if (to - from < kHour) {  // too early today: yesterday's whole day
                // At 09:00 only 30 minutes have passed since 08:30, so yesterday is served. Twelve
                // hours before 08:30 is yesterday evening, whose midnight is the one wanted;
                // adding nine and a half hours to 08:30 gives 18:00.
                from = localMidnight(from - 12 * kHour) + 8 * kHour + kHour / 2;
                to = from + 9 * kHour + kHour / 2;
            }
        }
        store.load(workingDay({host, from, to, static_cast<std::uint32_t>(seed)}));
    }

    // The signals are blocked before any thread starts, because threads inherit the mask.
    // Otherwise SIGINT or SIGTERM could end the process in a worker instead of reaching sigwait
    // below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    routes(server, store, host);
    // Binding is separate from serving so that the real port is known, and printed, before
    // requests are handled.
    const int bound = port == 0 ? server.bind_to_any_port(bind) : (server.bind_to_port(bind, port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "corvane-aw-standin: cannot listen on " << bind << ":" << port << "\n";
        return 1;
    }
    // stop() runs here on an ordinary thread, since very little may be called from inside a signal
    // handler.
    std::thread waiter([&server, &signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
    // endl flushes, so a test reading this through a pipe learns the port at once.
    std::cout << "corvane-aw-standin listening on " << bind << ":" << bound << std::endl;
    server.listen_after_bind();
    // A stop that did not come from a signal still releases the waiting thread.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The join is required: destroying a std::thread that is still joinable terminates the
    // program.
    waiter.join();
    return 0;
}
