#include "mailer.h"

#include "clock.h"
#include "http_util.h"
#include "log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

void Mailer::sendLoginCode(const std::string& email, const std::string& code)
{
    deliver(MailMessage{.to = email,
                        .subject = "Your Corvane sign-in code",
                        .text = "Your sign-in code is " + code + ". It expires in 10 minutes.",
                        .code = code});
}

DevMailer::DevMailer(std::string outboxPath) : path_(std::move(outboxPath)) {}

bool DevMailer::deliver(const MailMessage& m)
{
    Json line = objectWithRoom(6);
    line["sentAt"] = formatIso(nowMs());
    line["to"] = m.to;
    if (!m.code)
        line["name"] = m.name;
    line["subject"] = m.subject;
    if (m.code)
        line["code"] = *m.code;
    line["text"] = m.text;
    if (m.html)
        line["html"] = *m.html;
    const std::string text = dumpJson(line) + "\n";
    std::lock_guard guard(mutex_);
    // The code itself stays in the outbox: a log is read by more people, and for longer.
    logLine("mail to " + m.to + ": " + (m.code ? "sign-in code" : m.subject));
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        logLine("mail: cannot open outbox " + path_);
        return false;
    }
    // An outbox made by an older run, or by hand, may be readable by others.
    ::fchmod(fd, 0600);
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!whole)
        logLine("mail: short write to outbox " + path_);
    ::close(fd);
    return whole;
}

}  // namespace corvane
