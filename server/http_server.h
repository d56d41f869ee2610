// The HTTP listener: cpp-httplib's server with a connection loop of its own,
// so that what a client may send is bounded before any of it is kept.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace corvane {

struct RequestLimits {
    std::size_t headBytes = 64 * 1024;  // request line and headers together
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds bodyTimeout{30000};
    std::size_t maxBody = 1024 * 1024;
    std::map<std::string, std::size_t> bodyLimits;  // by exact path, for routes that take more
    // Requests one connection may carry before it is closed. Each connection
    // has a worker of its own, so a busy one holds up nobody; reconnecting
    // every few requests only costs the client a handshake.
    std::size_t requestsPerConnection = 1000;
};

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(RequestLimits limits);

    // Judges a request by its head, before any of its body is read. A body
    // without a length, or longer than its route takes, is refused: RES holds
    // the refusal, the connection ends after it, and the result is false.
    bool admit(const httplib::Request& req, httplib::Response& res);

    // Whether the request being answered on this thread failed because its
    // head ran over the byte budget.
    static bool headTooLarge();

private:
    bool process_and_close_socket(int sock) override;
    std::size_t bodyLimit(const std::string& path) const;

    RequestLimits limits_;
};

}  // namespace corvane
