// Test support: runs the real corvane-server on a free loopback port with a
// fresh data folder, and talks to it over HTTP.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_server {

using Json = nlohmann::ordered_json;

std::string urlEncode(const std::string& text);

// Polls CONDITION until it holds or SECONDS have passed; returns whether it held.
// For states the server reaches on its own clock (a stream noticed closed, an
// idle worker gone), which no event of ours marks.
bool eventually(const std::function<bool()>& condition, int seconds = 20);

// Demo accounts of the seeded server.
inline const std::string kAdmin = "admin@corvane.it";
inline const std::string kAdmin2 = "marco.bassi@corvane.it";
inline const std::string kAnna = "anna.conti@acme.example";    // Acme
inline const std::string kLuca = "luca.ferri@acme.example";    // Acme
inline const std::string kSara = "sara.gallo@borealis.example"; // Borealis

struct Reply {
    int status = 0;
    Json body;       // null when the body was not JSON
    std::string raw;
    bool isJson = false;
    httplib::Headers headers;
};

class ServerProcess {
public:
    // Extra command-line arguments, e.g. {"--seed", "demo"}.
    explicit ServerProcess(std::vector<std::string> args = {"--seed", "demo"}, std::string dataDir = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Sends SIGTERM and returns the exit status (0 for a clean stop).
    int stop();

    // Moves the server's wall clock BY further ahead (it reads the offset on
    // every look at the time), for limits that last minutes or days.
    void advanceClock(std::chrono::milliseconds by);

    int port() const { return port_; }
    int pid() const { return pid_; }
    const std::string& dataDir() const { return dataDir_; }
    std::string log() const;  // everything the server wrote to standard error
    // Resident memory in KiB and thread count of the process, from /proc.
    long residentKb() const;
    int threads() const;

    Reply call(const std::string& method, const std::string& path, const std::string& token = {},
               const std::string& body = {}) const;
    Reply get(const std::string& path, const std::string& token) const { return call("GET", path, token); }
    Reply post(const std::string& path, const std::string& token, const Json& body) const
    {
        return call("POST", path, token, body.dump());
    }
    Reply patch(const std::string& path, const std::string& token, const Json& body) const
    {
        return call("PATCH", path, token, body.dump());
    }
    Reply del(const std::string& path, const std::string& token) const { return call("DELETE", path, token); }

    // Messages in the outbox, oldest first. The server writes them off the
    // request path, so a message may land a moment after the reply.
    std::vector<Json> outbox() const;
    std::size_t mailsTo(const std::string& email) const;
    // Waits (generously) until EMAIL has at least COUNT messages.
    bool waitForMails(const std::string& email, std::size_t count) const;
    // Asks for a code and returns it once it is in the outbox ("" when the
    // request is refused or no message comes).
    std::string requestCode(const std::string& email) const;
    // Asks for a code, takes it from the outbox and trades it for a token.
    std::string signIn(const std::string& email) const;
    Json userByEmail(const std::string& adminToken, const std::string& email) const;

private:
    std::string dataDir_;
    bool ownsDir_ = false;
    int pid_ = -1;
    int port_ = 0;
    std::chrono::milliseconds clockOffset_{0};
};

// A comment-feed connection read on its own thread.
struct FeedEvent {
    std::string name;
    Json data;
};

class FeedClient {
public:
    FeedClient(int port, const std::string& token, const std::string& since = {});
    ~FeedClient();

    // Waits (generously) until the stream has delivered at least COUNT events
    // named NAME; returns whether it did.
    bool waitFor(const std::string& name, std::size_t count = 1, int timeoutMs = 10000);
    // Waits until the server has answered; returns the status (0 when none came).
    int waitForStatus(int timeoutMs = 10000);
    // Waits until the server has ended the stream; returns whether it did.
    bool waitForEnd(int timeoutMs = 10000);
    std::vector<FeedEvent> events(const std::string& name = {}) const;
    std::string raw() const;
    int status() const;

private:
    void feed(const char* data, std::size_t size);

    httplib::Client client_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string buffer_;
    std::string raw_;
    std::vector<FeedEvent> events_;
    int status_ = 0;
    bool ended_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testing_server
