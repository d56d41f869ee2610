/*
 * Speaks HTTP to a local server over a plain socket, so that tests control the exact bytes sent.
 * send() writes them, and fill() moves incoming bytes into a buffer from which readReply() cuts
 * one reply at a time. Bytes beyond a reply stay for the next call.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_server {

RawConnection::RawConnection(int port)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot connect to the server");
}

RawConnection::~RawConnection()
{
    ::close(fd_);
}

bool RawConnection::send(const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// False means either a timeout or the end of the stream; ended_ tells them apart. The timeout
// covers one wait, not a whole reply.
bool RawConnection::fill(int timeoutMs)
{
    if (ended_)
        return false;
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0)
        return false;
    char chunk[65536];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

RawReply RawConnection::readReply(int timeoutMs)
{
    RawReply reply;
    std::size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(timeoutMs)) {
            reply.closed = ended_;
            return reply;
        }
    }
    // Keeps the line break after the last header.
    reply.head = buffer_.substr(0, headEnd + 2);
    if (reply.head.rfind("HTTP/1.1 ", 0) == 0)
        reply.status = std::stoi(reply.head.substr(9, 3));
    std::size_t length = 0;
    for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
        const auto at = reply.head.find(name);
        if (at != std::string::npos)
            length = std::stoul(reply.head.substr(at + std::string(name).size()));
    }
    while (buffer_.size() < headEnd + 4 + length && fill(timeoutMs)) {
    }
    const std::string body = buffer_.substr(headEnd + 4, length);
    // With headEnd 100 and length 20, 124 bytes go: head, four separator bytes and body.
    buffer_.erase(0, std::min(buffer_.size(), headEnd + 4 + length));
    // A body that is not JSON leaves reply.body at its default.
    try {
        reply.body = nlohmann::ordered_json::parse(body);
    } catch (const nlohmann::json::exception&) {
    }
    // Here closed reflects the header; after an incomplete head it reflects the stream's end.
    reply.closed = reply.head.find("\r\nConnection: close") != std::string::npos;
    return reply;
}

bool RawConnection::waitClosed(int timeoutMs)
{
    while (fill(timeoutMs)) {
    }
    return ended_;
}

}  // namespace testing_server
