// Delivery of sign-in codes. The development mailer keeps them on this machine.
#pragma once

#include <mutex>
#include <string>

namespace corvane {

class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void sendLoginCode(const std::string& email, const std::string& code) = 0;
};

// Writes each message to the server log and appends it as one JSON line to
// the outbox file (DATA/outbox.jsonl), which nothing but the developer reads.
class DevMailer : public Mailer {
public:
    explicit DevMailer(std::string outboxPath);
    void sendLoginCode(const std::string& email, const std::string& code) override;

private:
    std::string path_;
    std::mutex mutex_;
};

}  // namespace corvane
