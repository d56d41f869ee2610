// The HTTP listener: cpp-httplib's server with a connection loop of its own,
// so that what a client may send is bounded before any of it is kept.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace corvane {

struct RequestLimits {
    std::size_t headBytes = 64 * 1024;  // request line and headers together
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds bodyTimeout{30000};
    std::size_t maxBody = 1024 * 1024;
    std::map<std::string, std::size_t> bodyLimits;  // by exact path, for routes that take more
    // What a caller who is not signed in may send: enough for a sign-in, not
    // enough to make the server read megabytes for a request it then refuses.
    std::size_t anonymousBody = 16 * 1024;
    // Connections one network address may hold open at once; further ones are
    // answered 429 at once, so one client cannot take every worker.
    std::size_t connectionsPerClient = 32;
    // Requests one connection may carry before it is closed. Each connection
    // has a worker of its own, so a busy one holds up nobody; reconnecting
    // every few requests only costs the client a handshake.
    std::size_t requestsPerConnection = 1000;
};

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(RequestLimits limits);

    // Judges a request by its head, before any of its body is read. A body
    // without a length, longer than its route takes, or past anonymousBody
    // from a caller that knowsCaller() does not recognise, is refused: RES
    // holds the refusal, the connection ends after it, and the result is false.
    bool admit(const httplib::Request& req, httplib::Response& res);

    // Whether the request's head names a signed-in caller.
    void setCallerCheck(std::function<bool(const httplib::Request&)> knowsCaller)
    {
        knowsCaller_ = std::move(knowsCaller);
    }

    // Whether the request being answered on this thread failed because its
    // head ran over the byte budget.
    static bool headTooLarge();

private:
    bool process_and_close_socket(int sock) override;
    std::size_t bodyLimit(const std::string& path) const;
    // Counts a connection of CLIENT; false when it already holds its share.
    bool openFor(const std::string& client);
    void closedFor(const std::string& client);

    RequestLimits limits_;
    std::function<bool(const httplib::Request&)> knowsCaller_;
    std::mutex clientsMutex_;
    std::unordered_map<std::string, std::size_t> openByClient_;
};

}  // namespace corvane
