/*
 * Carries one socket for the HTTP library through a 4096-byte read buffer, with a timed poll ahead
 * of receiving and sending. Reads spend a byte budget and obey a deadline, both set by
 * limitReading, and a failed read raises a flag that makes the connection unusable for another
 * request. close() looks at the same flags to choose between a plain shutdown and a short drain. A
 * thread-local pointer, set and cleared by CurrentConnection, lets code deeper in the call find
 * the stream its thread is serving.
 */
#include "connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane {

namespace {

thread_local ConnectionStream* currentStream = nullptr;

constexpr std::size_t kDrainBytes = 1024 * 1024;
constexpr auto kDrainTime = std::chrono::seconds(2);

int pollFor(int sock, short events, std::chrono::milliseconds timeout)
{
    pollfd pfd{sock, events, 0};
    while (true) {
        // poll takes a negative timeout as "wait forever", so a deadline already passed is clamped
        // to 0, which checks once and returns.
        const int rc = ::poll(&pfd, 1, static_cast<int>(std::max<long long>(0, timeout.count())));
        if (rc >= 0 || errno != EINTR)
            return rc;
    }
}

// For an address family other than IPv4 and IPv6, IP becomes empty and PORT keeps the caller's
// value.
void addressOf(const sockaddr_storage& addr, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int sock, std::chrono::milliseconds readTimeout,
                                   std::chrono::milliseconds writeTimeout)
    : sock_(sock), readTimeout_(readTimeout), writeTimeout_(writeTimeout)
{
}

ConnectionStream* ConnectionStream::current()
{
    return currentStream;
}

CurrentConnection::CurrentConnection(ConnectionStream& stream)
{
    currentStream = &stream;
}

CurrentConnection::~CurrentConnection()
{
    // Clears rather than restores an earlier pointer, so these scopes must not be nested on one
    // thread.
    currentStream = nullptr;
}

void ConnectionStream::limitReading(std::size_t bytes, Clock::time_point deadline)
{
    // The budget starts at 0, so reads fail until this has been called. It is charged when bytes
    // are handed out, so bytes already buffered count against the new limit.
    budget_ = bytes;
    deadline_ = deadline;
    overBudget_ = false;
}

bool ConnectionStream::waitReadable(std::chrono::milliseconds timeout) const
{
    return pollFor(sock_, POLLIN, timeout) > 0;
}

bool ConnectionStream::is_readable() const
{
    if (begin_ < end_)
        return true;
    // The nearer of read timeout and deadline wins: with 5 s allowed and 2 s left, the poll lasts
    // 2 s.
    auto timeout = readTimeout_;
    if (deadline_ != Clock::time_point::max())
        timeout = std::min(timeout, std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()));
    return timeout.count() > 0 && waitReadable(timeout);
}

bool ConnectionStream::is_writable() const
{
    return pollFor(sock_, POLLOUT, writeTimeout_) > 0;
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size)
{
    // Sets closing_ but not broken_, so that close() still drains and the peer can receive an
    // error response.
    if (budget_ == 0) {
        overBudget_ = true;
        closing_ = true;
        return -1;
    }
    size = std::min(size, budget_);
    if (begin_ == end_) {
        if (!is_readable()) {
            broken_ = true;
            return -1;
        }
        ssize_t n;
        do {
            n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
        } while (n < 0 && errno == EINTR);
        // An end of stream (0) also marks the stream broken, but is passed on as 0 and not as -1.
        if (n <= 0) {
            broken_ = true;
            return n;
        }
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
    }
    const std::size_t take = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, take);
    begin_ += take;
    budget_ -= take;
    return static_cast<ssize_t>(take);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE. The result
        // may be smaller than SIZE, and the caller sends the rest.
        n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

void ConnectionStream::close()
{
    if (sock_ < 0)
        return;
    // The write side is shut first, so the peer sees the end of the response. Draining stops after
    // 2 s or 1 MiB, whichever comes first, so a peer that keeps sending cannot hold the worker.
    if (closing_ && !broken_) {
        ::shutdown(sock_, SHUT_WR);
        const auto until = Clock::now() + kDrainTime;
        std::size_t drained = 0;
        char sink[4096];
        while (drained < kDrainBytes) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || pollFor(sock_, POLLIN, left) <= 0)
                break;
            const ssize_t n = ::recv(sock_, sink, sizeof sink, 0);
            if (n <= 0)
                break;
            drained += static_cast<std::size_t>(n);
        }
    }
    ::shutdown(sock_, SHUT_RDWR);
    ::close(sock_);
    // Makes a second close() do nothing, which the destructor relies on after an explicit call.
    sock_ = -1;
}

}  // namespace corvane
