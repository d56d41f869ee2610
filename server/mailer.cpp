#include "mailer.h"

#include "clock.h"
#include "http_util.h"
#include "log.h"

#include <fcntl.h>
#include <unistd.h>

namespace corvane {

DevMailer::DevMailer(std::string outboxPath) : path_(std::move(outboxPath)) {}

void DevMailer::sendLoginCode(const std::string& email, const std::string& code)
{
    const Json message{{"sentAt", formatIso(nowMs())},
                       {"to", email},
                       {"subject", "Your Corvane sign-in code"},
                       {"code", code},
                       {"text", "Your sign-in code is " + code + ". It expires in 10 minutes."}};
    const std::string line = dumpJson(message) + "\n";
    std::lock_guard guard(mutex_);
    logLine("mail to " + email + ": sign-in code " + code);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) {
        logLine("mail: cannot open outbox " + path_);
        return;
    }
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        logLine("mail: short write to outbox " + path_);
    ::close(fd);
}

}  // namespace corvane
