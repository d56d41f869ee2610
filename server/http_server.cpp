#include "http_server.h"

#include "connection_stream.h"
#include "http_util.h"
#include "task_queue.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

// A peer that vanished (a laptop that slept, a network that changed) fails
// the next write within this time, instead of holding its feed stream and
// worker for the quarter of an hour the kernel would otherwise retry.
constexpr unsigned kUnackedDataTimeoutMs = 60 * 1000;

std::optional<std::size_t> contentLength(const std::string& text)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoull(text));
}

std::string sizeText(std::size_t bytes)
{
    if (bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Turns a connection away without reading its request: every worker is busy
// and the queue is full (on the accepting thread), or its address holds too
// many connections already.
void refuseConnection(int sock, const std::string& statusLine, const std::string& message)
{
    const std::string body = R"({"error":")" + message + R"("})";
    const std::string reply = "HTTP/1.1 " + statusLine + "\r\nContent-Type: application/json; charset=utf-8\r\n"
                              "Content-Length: "
                              + std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body;
    [[maybe_unused]] const ssize_t sent = ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    char sink[4096];
    while (::recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

std::string peerAddress(int sock)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        if (addr.ss_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
        else if (addr.ss_family == AF_INET6)
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace

HttpServer::HttpServer(RequestLimits limits) : limits_(std::move(limits))
{
    std::size_t largest = limits_.maxBody;
    for (const auto& [path, limit] : limits_.bodyLimits)
        largest = std::max(largest, limit);
    set_payload_max_length(largest);  // a second line behind admit()
    set_keep_alive_max_count(limits_.requestsPerConnection);
}

std::size_t HttpServer::bodyLimit(const std::string& path) const
{
    const auto it = limits_.bodyLimits.find(path);
    return it == limits_.bodyLimits.end() ? limits_.maxBody : it->second;
}

bool HttpServer::headTooLarge()
{
    const ConnectionStream* stream = ConnectionStream::current();
    return stream && stream->overBudget();
}

bool HttpServer::admit(const httplib::Request& req, httplib::Response& res)
{
    ConnectionStream* stream = ConnectionStream::current();
    const auto refuse = [&](int status, const std::string& message) {
        sendError(res, status, message);
        res.set_header("Connection", "close");
        if (stream)
            stream->closeAfterResponse();
        return false;
    };
    // The library would read a chunked body, or one that runs to the end of
    // the connection, whole and without limit.
    if (req.has_header("Transfer-Encoding"))
        return refuse(411, "A request body needs a Content-Length header");
    const bool takesBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH"
                           || req.has_header("Content-Length");
    if (!takesBody) {
        if (stream)
            stream->limitReading(0, Clock::time_point::max());
        return true;
    }
    const std::size_t lengths = req.get_header_value_count("Content-Length");
    if (lengths == 0)
        return refuse(411, "A request body needs a Content-Length header");
    const auto length = lengths == 1 ? contentLength(req.get_header_value("Content-Length")) : std::nullopt;
    if (!length)
        return refuse(400, "Invalid Content-Length header");
    const std::size_t limit = bodyLimit(req.path);
    if (*length > limit)
        return refuse(413, "Request body too large (at most " + sizeText(limit) + ")");
    // The token is looked up again by the route; only large bodies pay twice.
    if (*length > limits_.anonymousBody && knowsCaller_ && !knowsCaller_(req))
        return refuse(401, "Unauthorized");
    if (stream)
        stream->limitReading(*length, Clock::now() + limits_.bodyTimeout);
    return true;
}

bool HttpServer::openFor(const std::string& client)
{
    std::lock_guard guard(clientsMutex_);
    std::size_t& open = openByClient_[client];
    if (open >= limits_.connectionsPerClient)
        return false;
    ++open;
    return true;
}

void HttpServer::closedFor(const std::string& client)
{
    std::lock_guard guard(clientsMutex_);
    const auto it = openByClient_.find(client);
    if (it != openByClient_.end() && --it->second == 0)
        openByClient_.erase(it);
}

bool HttpServer::process_and_close_socket(int sock)
{
    if (ElasticTaskQueue::refusing()) {
        refuseConnection(sock, "503 Service Unavailable", "The server is busy; try again shortly");
        return false;
    }
    const std::string client = peerAddress(sock);
    if (!openFor(client)) {
        refuseConnection(sock, "429 Too Many Requests", "Too many connections from this address");
        return false;
    }
    struct Counted {
        HttpServer& server;
        const std::string& client;
        ~Counted() { server.closedFor(client); }
    } counted{*this, client};
    ::setsockopt(sock, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnackedDataTimeoutMs, sizeof kUnackedDataTimeoutMs);
    // A reply goes out as two writes (head, then body); with Nagle's algorithm
    // the second waits for the client's delayed acknowledgement of the first,
    // some 40 ms on every request of a kept-alive connection.
    const int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    using std::chrono::milliseconds;
    ConnectionStream stream(sock, milliseconds(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                            milliseconds(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
    CurrentConnection current(stream);
    const auto listening = [this] { return svr_sock_ != INVALID_SOCKET; };
    bool ok = false;
    // Keep-alive as the library does it: a few requests per connection, each
    // awaited for a few seconds.
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.waitForRequest(milliseconds(keep_alive_timeout_sec_ * 1000), listening))
            break;
        stream.limitReading(limits_.headBytes, Clock::now() + limits_.headTimeout);
        bool peerClosed = false;
        ok = process_request(stream, left == 1, peerClosed, nullptr);
        if (!ok || peerClosed || !stream.reusable())
            break;
    }
    stream.close();
    return ok;
}

}  // namespace corvane
