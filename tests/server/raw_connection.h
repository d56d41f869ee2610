// A hand-written HTTP exchange on a plain socket, for what no client library
// sends: chunked or endless bodies, floods of header lines, heads that trickle.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace testing_server {

struct RawReply {
    int status = 0;  // 0 when no response came
    std::string head;
    nlohmann::ordered_json body;  // null unless the body was JSON
    bool closed = false;          // the server ended the connection after it
};

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends all of DATA; false once the server has closed or reset the connection.
    bool send(const std::string& data);
    // Reads one response (head and Content-Length body), waiting at most
    // TIMEOUTMS for each part of it.
    RawReply readReply(int timeoutMs = 10000);
    // Waits at most TIMEOUTMS for the server to end the connection.
    bool waitClosed(int timeoutMs);

private:
    bool fill(int timeoutMs);  // reads more into buffer_; false on end, reset or timeout

    int fd_ = -1;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace testing_server
