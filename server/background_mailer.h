// Hands messages to another mailer on a thread of its own, so that a sign-in
// request answers in the same time whether or not its address gets a message.
#pragma once

#include "mailer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvane {

class BackgroundMailer : public Mailer {
public:
    explicit BackgroundMailer(Mailer& delivery);
    // Delivers what is queued, then stops.
    ~BackgroundMailer() override;

    // Queues MESSAGE; false only when the queue is full.
    bool deliver(const MailMessage& message) override;

private:
    void run();

    Mailer& delivery_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<MailMessage> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane
