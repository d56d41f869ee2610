#include "background_mailer.h"

#include "log.h"

namespace corvane {

namespace {

// Sign-in requests are rate-limited, so this is never reached in earnest; it
// only keeps a stuck delivery from growing the queue without end.
constexpr std::size_t kMaxQueued = 10000;

}  // namespace

BackgroundMailer::BackgroundMailer(Mailer& delivery) : delivery_(delivery), thread_([this] { run(); }) {}

BackgroundMailer::~BackgroundMailer()
{
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    ready_.notify_one();
    thread_.join();
}

bool BackgroundMailer::deliver(const MailMessage& message)
{
    {
        std::lock_guard guard(mutex_);
        if (queue_.size() >= kMaxQueued) {
            logLine("mail: queue full, dropped a message to " + message.to);
            return false;
        }
        queue_.push_back(message);
    }
    ready_.notify_one();
    return true;
}

void BackgroundMailer::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        const MailMessage message = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        delivery_.deliver(message);
        lock.lock();
    }
}

}  // namespace corvane
