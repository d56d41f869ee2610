// What every route needs: storage, sign-in, the comment clock and feed.
#pragma once

#include <string>

namespace corvane {

class AuthService;
class CommentClock;
class ConnectionPool;
class FeedHub;

struct Context {
    ConnectionPool& pool;
    AuthService& auth;
    CommentClock& clock;
    FeedHub& feed;
    std::string dataDir;
    int feedKeepAliveSeconds = 15;
    int feedStreamsPerUser = 16;
    bool countQueries = false;  // answer with X-Query-Count (tests)
};

}  // namespace corvane
