// One client connection as the HTTP library reads and writes it. Unlike the
// library's own socket stream it bounds what a request may send: the request
// line and headers must arrive within a byte budget and a deadline, and a
// body within its announced length and a deadline of its own.
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace corvane {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(int sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout);
    ~ConnectionStream() override { close(); }
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The stream that the calling worker serves, if any.
    static ConnectionStream* current();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return sock_; }

    // Waits up to TIMEOUT for the first byte of a request; false on timeout,
    // end of stream, or once STILLLISTENING answers false.
    template <typename Pred>
    bool waitForRequest(std::chrono::milliseconds timeout, Pred stillListening);

    // From now on the peer may send at most BYTES more, by DEADLINE.
    void limitReading(std::size_t bytes, Clock::time_point deadline);
    // Whether a read failed because the byte budget ran out.
    bool overBudget() const { return overBudget_; }

    // Ends the connection after the current response; closing then drains
    // what the peer still sends for a moment, so that it reads the response
    // before its unsent body meets a reset.
    void closeAfterResponse() { closing_ = true; }
    // False once the connection must end: a read failed or ran over, or a
    // response asked for the end.
    bool reusable() const { return !closing_ && !broken_; }
    void close();

private:
    bool waitReadable(std::chrono::milliseconds timeout) const;

    int sock_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t budget_ = 0;
    Clock::time_point deadline_ = Clock::time_point::max();
    bool overBudget_ = false;
    bool closing_ = false;
    bool broken_ = false;

};

// Marks STREAM as the calling thread's current connection while in scope.
class CurrentConnection {
public:
    explicit CurrentConnection(ConnectionStream& stream);
    ~CurrentConnection();
    CurrentConnection(const CurrentConnection&) = delete;
    CurrentConnection& operator=(const CurrentConnection&) = delete;
};

template <typename Pred>
bool ConnectionStream::waitForRequest(std::chrono::milliseconds timeout, Pred stillListening)
{
    // Short steps, so that a stopping server does not wait out idle connections.
    const auto until = Clock::now() + timeout;
    while (stillListening()) {
        if (begin_ < end_)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        if (waitReadable(std::min(left, std::chrono::milliseconds(100))))
            return true;
    }
    return false;
}

}  // namespace corvane
