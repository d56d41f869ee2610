/*
 * Cuts incoming bytes into lines and lines into events, keeping unfinished state between calls.
 * feed finds the line ends, keepPartial joins the pieces under the line limit, and line updates
 * the pending name and data until an empty line releases them. Pieces must be fed in stream order
 * to one reader. An exception leaves feed without returning the events that call had already
 * completed.
 */
#include "sse_reader.h"

#include <QStringDecoder>

namespace corvane {

namespace {

QString decodeStrict(const QByteArray& bytes)
{
    // Stateless: a line is a whole sequence of characters, and "\r"/"\n" never occur inside a
    // multi-byte character, so splitting bytes at line ends is safe.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw SseDecodeError("The comment feed is not valid UTF-8");
    return text;
}

}  // namespace

std::vector<SseEvent> SseReader::feed(const QByteArray& bytes)
{
    std::vector<SseEvent> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' && m_skipLineFeed && i == start) {  // the "\n" of a "\r\n" split across pieces
            m_skipLineFeed = false;
            start = i + 1;
            continue;
        }
        // Any other byte ends the wait, so a later "\n" counts as a line end of its own.
        m_skipLineFeed = false;
        if (c != '\n' && c != '\r')
            continue;
        // Even a line that arrives whole passes through the buffer, so "da" followed by "ta: x"
        // and a line end is decoded as one line.
        keepPartial(bytes.constData() + start, i - start);
        line(m_partial, out);
        m_partial.clear();
        if (c == '\r') {
            // Taking "\r\n" as two line ends would add an empty line and release the event too
            // early.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            else if (i + 1 == bytes.size())
                m_skipLineFeed = true;
        }
        start = i + 1;
    }
    keepPartial(bytes.constData() + start, bytes.size() - start);
    return out;
}

void SseReader::keepPartial(const char* bytes, qsizetype size)
{
    // Checked before appending, so the buffer never grows past the limit.
    if (m_partial.size() + size > m_limits.maxLineBytes) {
        m_partial.clear();
        throw SseLimitError(QStringLiteral("The comment feed sent a line longer than %1 KiB")
                                .arg(m_limits.maxLineBytes / 1024)
                                .toStdString());
    }
    m_partial.append(bytes, size);
}

void SseReader::line(const QByteArray& raw, std::vector<SseEvent>& out)
{
    const QString text = decodeStrict(raw);
    if (text.isEmpty()) {
        // Trimming removes the "\n" added after the last data line: lines "a" and "b" give "a\nb".
        // Blank data yields no event, but the pending name is still reset.
        const QString data = m_data.trimmed();
        const QString name = m_event.isEmpty() ? QStringLiteral("message") : m_event;
        m_data.clear();
        m_dataBytes = 0;
        m_event.clear();
        if (!data.isEmpty())
            out.push_back({name, data});
        return;
    }
    if (text.startsWith(u':'))
        return;
    if (text.startsWith(u"event:")) {
        m_event = text.mid(6).trimmed();
        return;
    }
    if (text.startsWith(u"data:")) {
        QStringView value = QStringView(text).mid(5);
        if (value.startsWith(u' '))
            value = value.mid(1);
        // Counts the whole raw line, prefix included: "data: hi" adds 8. Data lines without a
        // value therefore also use up the limit.
        m_dataBytes += raw.size();
        if (m_dataBytes > m_limits.maxEventBytes) {
            m_data.clear();
            m_dataBytes = 0;
            throw SseLimitError(QStringLiteral("The comment feed sent an event larger than %1 KiB")
                                    .arg(m_limits.maxEventBytes / 1024)
                                    .toStdString());
        }
        m_data += value;
        m_data += u'\n';
    }
    // Anything else (id, retry, unknown fields) is ignored.
}

}  // namespace corvane
