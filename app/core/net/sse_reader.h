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

// The stream cannot be read any further.
class SseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream is not valid UTF-8.
class SseDecodeError : public SseError {
public:
    using SseError::SseError;
};

// A line or an event is larger than the reader accepts.
class SseLimitError : public SseError {
public:
    using SseError::SseError;
};

// Turns the bytes of a server-sent-events body, in whatever pieces they arrive, into events.
// Lines end with "\n", "\r\n" or "\r" (a "\r\n" may be split across two pieces); lines are
// strict UTF-8. Data pending when the stream ends is dropped.
//
// What it holds is bounded: a line longer than `maxLineBytes` or an event whose data grows past
// `maxEventBytes` raises SseLimitError, so a server that never ends a line cannot fill memory.
class SseReader {
public:
    struct Limits {
        qsizetype maxLineBytes = 64 * 1024;
        qsizetype maxEventBytes = 256 * 1024;
    };

    SseReader() = default;
    explicit SseReader(Limits limits) : m_limits(limits) {}

    // Returns the events completed by `bytes`, in order. Throws SseDecodeError on malformed UTF-8
    // and SseLimitError past the limits.
    std::vector<SseEvent> feed(const QByteArray& bytes);

    // Bytes held for the line and the event not yet complete.
    qsizetype bufferedBytes() const { return m_partial.size() + m_dataBytes; }

private:
    void line(const QByteArray& raw, std::vector<SseEvent>& out);
    void keepPartial(const char* bytes, qsizetype size);

    Limits m_limits;
    QByteArray m_partial;  // bytes of a line without its end yet
    qsizetype m_dataBytes = 0;  // UTF-8 size of m_data
    bool m_skipLineFeed = false;  // last piece ended with "\r"
    QString m_event;
    QString m_data;
};

}  // namespace corvane
