// Outgoing mail: sign-in codes and messages that staff send to recipients.
// The development mailer keeps them on this machine.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace corvane {

struct MailMessage {
    std::string to{};    // one address, already checked
    std::string name{};  // how the recipient is greeted; may be empty
    std::string subject{};
    std::string text{};                 // plain-text body
    std::optional<std::string> html{};  // HTML body, already made safe
    std::optional<std::string> code{};  // a sign-in code, for whoever reads the outbox
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Hands MESSAGE on; false when it could not be delivered.
    virtual bool deliver(const MailMessage& message) = 0;

    void sendLoginCode(const std::string& email, const std::string& code);
};

// Writes each message to the server log and appends it as one JSON line to
// the outbox file (DATA/outbox.jsonl), which nothing but the developer reads.
// Every line holds "sentAt", "to", "subject" and "text"; a sign-in code adds
// "code", a message to a recipient "name" and "html".
class DevMailer : public Mailer {
public:
    explicit DevMailer(std::string outboxPath);
    bool deliver(const MailMessage& message) override;

private:
    std::string path_;
    std::mutex mutex_;
};

}  // namespace corvane
