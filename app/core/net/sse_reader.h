#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace corvane {

struct SseEvent {
    QString name;  // "message" when the stream named none
    QString data;  // trimmed

    friend bool operator==(const SseEvent&, const SseEvent&) = default;
};

// The stream is not valid UTF-8.
class SseDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns the bytes of a server-sent-events body, in whatever pieces they arrive, into events.
// Lines end with "\n", "\r\n" or "\r" (a "\r\n" may be split across two pieces); lines are
// strict UTF-8. Data pending when the stream ends is dropped.
class SseReader {
public:
    // Returns the events completed by `bytes`, in order. Throws SseDecodeError on malformed UTF-8.
    std::vector<SseEvent> feed(const QByteArray& bytes);

private:
    void line(const QByteArray& raw, std::vector<SseEvent>& out);

    QByteArray m_partial;  // bytes of a line without its end yet
    bool m_skipLineFeed = false;  // last piece ended with "\r"
    QString m_event;
    QString m_data;
};

}  // namespace corvane
