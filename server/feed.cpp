/*
 * Pushes new comments to signed-in clients as server-sent events. The hub carries no comments:
 * publish() only raises a generation number, and each stream it wakes queries the database from
 * its own cursor, so a comment must be committed before publish() is called. openStream() checks
 * the user, takes one of the user's stream slots and hands a FeedStream to httplib, which calls
 * step() again and again until the stream ends. The hub's state is shared by all request threads
 * under one mutex.
 */
#include "feed.h"

#include "auth.h"
#include "clock.h"
#include "db.h"
#include "routes.h"
#include "tickets.h"

#include <memory>

namespace corvane {

void FeedHub::publish()
{
    {
        std::lock_guard guard(mutex_);
        ++generation_;
    }
    changed_.notify_all();
}

std::uint64_t FeedHub::waitFor(std::uint64_t seen, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    // Returns at once if the generation has already moved, so a publish between two waits is not
    // lost. With SEEN at 4, two publishes give 6 and a single query serves both. An unchanged
    // result means the deadline or shutdown.
    changed_.wait_until(lock, deadline, [&] { return stopping_ || generation_ != seen; });
    return generation_;
}

std::uint64_t FeedHub::generation()
{
    std::lock_guard guard(mutex_);
    return generation_;
}

void FeedHub::shutdown()
{
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

bool FeedHub::stopping()
{
    std::lock_guard guard(mutex_);
    return stopping_;
}

bool FeedHub::tryOpen(std::int64_t userId, int perUser)
{
    std::lock_guard guard(mutex_);
    // Check and count share one lock, so two requests cannot both take the last slot. With PERUSER
    // at 3 the third stream is let in and the fourth refused. Each true result needs one closed()
    // call.
    int& open = open_[userId];
    if (open >= perUser)
        return false;
    ++open;
    return true;
}

void FeedHub::closed(std::int64_t userId)
{
    std::lock_guard guard(mutex_);
    const auto it = open_.find(userId);
    if (it != open_.end() && --it->second <= 0)
        open_.erase(it);
}

namespace {

constexpr int kBatch = 200;
constexpr std::size_t kSnippetChars = 140;

std::string snippetOf(const std::string& body)
{
    std::string flat;
    bool space = false;
    // Runs of white space become one space and those at either end vanish: "  a \n\n b " gives "a
    // b".
    for (const char c : body) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            space = !flat.empty();
            continue;
        }
        if (space)
            flat += ' ';
        space = false;
        flat += c;
    }
    const std::string cut = utf8Prefix(flat, kSnippetChars);
    return cut.size() < flat.size() ? cut + "…" : cut;
}

std::string event(const std::string& name, const Json& data)
{
    // The blank line ends the event. A raw line break inside the JSON would cut the data field
    // short.
    return "event: " + name + "\ndata: " + dumpJson(data) + "\n\n";
}

// One open stream. The cursor is the feed time up to which this client has
// been sent every comment it may see.
class FeedStream {
public:
    FeedStream(Context& ctx, User user, std::string token, std::int64_t cursor)
        : ctx_(ctx), user_(std::move(user)), token_(std::move(token)), cursor_(cursor)
    {
    }

    // True asks httplib to call again and false breaks the stream off; sink.done() ends it in good
    // order.
    bool step(httplib::DataSink& sink)
    {
        using clock = std::chrono::steady_clock;
        if (ctx_.feed.stopping())
            return false;
        if (!started_) {
            started_ = true;
            nextTick_ = clock::now() + std::chrono::seconds(ctx_.feedKeepAliveSeconds);
            // Read before the first deliver(), so that a publish during it differs from seen_ and
            // causes another pass.
            seen_ = ctx_.feed.generation();
            return write(sink, event("ready", Json{{"now", formatIso(cursor_)}})) && deliver(sink, ctx_.clock.now());
        }
        const std::uint64_t generation = ctx_.feed.waitFor(seen_, nextTick_);
        if (ctx_.feed.stopping())
            return false;
        const bool tick = clock::now() >= nextTick_;
        if (generation == seen_ && !tick)
            return true;  // spurious wake-up
        seen_ = generation;
        // Signed out or expired: end the stream; the client's reconnect meets a 401.
        // A changed role or tenant ends it too, so that the reconnect reads with
        // the rights the user has now, not those the stream was opened with.
        const auto current = ctx_.auth.userForToken(token_);
        if (!current || current->role != user_.role || current->tenantId != user_.tenantId) {
            sink.done();
            return true;
        }
        const std::int64_t upTo = ctx_.clock.now();
        if (!deliver(sink, upTo))
            return false;
        if (tick) {
            nextTick_ = clock::now() + std::chrono::seconds(ctx_.feedKeepAliveSeconds);
            // Clients ignore a line that starts with a colon, but writing it reveals a dead
            // connection. The cursor event gives a quiet client a fresh time to reconnect from.
            return write(sink, ": keep-alive\n\n") && write(sink, event("cursor", Json{{"now", formatIso(upTo)}}));
        }
        return true;
    }

private:
    bool write(httplib::DataSink& sink, const std::string& text) { return sink.write(text.data(), text.size()); }

    // Sends every comment after the cursor up to UPTO, oldest first.
    bool deliver(httplib::DataSink& sink, std::int64_t upTo)
    {
        while (true) {
            std::string out;
            int rows = 0;
            {
                // This block ends before the write, so a slow client does not hold a pooled
                // connection.
                auto conn = ctx_.pool.acquire();
                SqlArgs args;
                // These three values fill the first three placeholders; visibleTicketsClause()
                // adds its own to the same list after them, so the order must match the SQL text.
                args.add(cursor_).add(upTo).add(user_.id);
                // The user's own comments are left out. Without the IS NULL test, comments with no
                // user_id would go too, since NULL <> ? is not true.
                const std::string sql =
                    "SELECT c.ticket_id, t.title, c.author, c.body, c.created_at, c.id FROM comments c "
                    "JOIN tickets t ON t.id = c.ticket_id WHERE c.created_at > ? AND c.created_at <= ? "
                    "AND (c.user_id IS NULL OR c.user_id <> ?) AND "
                    + visibleTicketsClause(user_, args) + " ORDER BY c.created_at LIMIT "
                    + std::to_string(kBatch);
                Statement st(*conn, sql);
                args.bindTo(st);
                while (st.step()) {
                    ++rows;
                    const std::int64_t createdAt = st.getInt(4);
                    out += event("comment", Json{{"ticketId", st.getInt(0)},
                                                 {"ticketTitle", st.getText(1)},
                                                 {"author", st.getText(2)},
                                                 {"snippet", snippetOf(st.getText(3))},
                                                 {"createdAt", formatIso(createdAt)},
                                                 {"commentId", st.getInt(5)}});
                    cursor_ = createdAt;
                }
            }
            if (!out.empty() && !write(sink, out))
                return false;
            if (rows < kBatch)
                break;
        }
        cursor_ = upTo;
        return true;
    }

    Context& ctx_;
    User user_;
    std::string token_;
    std::int64_t cursor_;
    bool started_ = false;
    std::uint64_t seen_ = 0;
    std::chrono::steady_clock::time_point nextTick_;
};

void openStream(Context& ctx, const httplib::Request& req, httplib::Response& res)
{
    const std::string token = bearerToken(req);
    const auto user = ctx.auth.userForToken(token);
    if (!user)
        throw unauthorized();
    const std::int64_t now = ctx.clock.now();
    std::int64_t cursor = now;
    // An unreadable cursor starts afresh rather than failing every reconnect;
    // one from the future (a server clock set back) is brought to the present.
    if (const auto since = queryText(req, "since")) {
        if (const auto parsed = parseIso(*since))
            cursor = std::min(*parsed, now);
    }
    // Comes after the sign-in check, so a request turned away with a 401 takes no slot.
    if (!ctx.feed.tryOpen(user->id, ctx.feedStreamsPerUser))
        throw HttpError(429, "Too many open comment feeds for this user");
    auto stream = std::make_shared<FeedStream>(ctx, *user, token, cursor);
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Accel-Buffering", "no");
    // The first lambda's shared pointer keeps the stream alive between calls. The second runs when
    // httplib is done with the response, whether it succeeded or not, and gives the slot back.
    res.set_chunked_content_provider(
        "text/event-stream",
        [stream](std::size_t, httplib::DataSink& sink) { return stream->step(sink); },
        [&ctx, userId = user->id](bool) { ctx.feed.closed(userId); });
}

}  // namespace

void registerFeedRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    routes.publicGet("/api/comment-feed/stream",
                     [&ctx](const httplib::Request& req, httplib::Response& res) { openStream(ctx, req, res); });
}

}  // namespace corvane
