// Feeds arbitrary bytes, cut at arbitrary points, through the feed reader and the event reader.
#include "services/comment_notice.h"
#include "net/sse_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses where the stream is cut, so splits are explored too.
    const size_t step = 1 + data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    corvane::SseReader reader;
    try {
        for (qsizetype at = 0; at < bytes.size(); at += qsizetype(step)) {
            for (const auto& event : reader.feed(bytes.mid(at, qsizetype(step)))) {
                try {
                    (void)corvane::commentNoticeFromEvent(event.data);
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const corvane::SseError&) {
    }
    return 0;
}
