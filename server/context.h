// What every route needs: storage, sign-in, the comment clock and feed, mail.
#pragma once

#include <string>

namespace corvane {

class AuthService;
class CommentClock;
class ConnectionPool;
class FeedHub;
class Mailer;

struct Context {
    ConnectionPool& pool;
    AuthService& auth;
    CommentClock& clock;
    FeedHub& feed;
    Mailer& mailer;  // delivers in the caller's thread, so it can report each message
    std::string dataDir;
    int feedKeepAliveSeconds = 15;
    int feedStreamsPerUser = 16;
    bool countQueries = false;  // answer with X-Query-Count (tests)
    bool queryPlans = false;    // answer with an X-Query-Plan per statement (tests)
};

}  // namespace corvane
