/*
 * Starts the server as a child process over a data folder, takes its port from the line it prints,
 * and then reaches it by HTTP, by signals and through files in that folder. Sign-in joins two of
 * these, since the code asked for over HTTP is read back from the outbox file. The feed client
 * runs one long GET on its own thread; its callbacks fill the received state under a mutex, and
 * the wait methods sleep on a condition variable until that state fits.
 */
#include "server_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_server {

namespace {

std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

// Works byte by byte and leaves the unreserved characters of a URI as they are: '+' (0x2B) becomes
// "%2B", and a two-byte UTF-8 letter becomes two escapes. The unsigned type keeps bytes above 127
// from turning into negative indexes into hex.
std::string urlEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool eventually(const std::function<bool()>& condition, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

ServerProcess::ServerProcess(std::vector<std::string> args, std::string dataDir) : dataDir_(std::move(dataDir))
{
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir();
        // A folder given by the caller is left in place by the destructor, so another server can
        // be started on the same data.
        ownsDir_ = true;
    }
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    const std::string logPath = dataDir_ + "/server.log";
    pid_ = fork();
    if (pid_ == 0) {
        // A test process that dies without its destructors (a crash, a time-out
        // kill) takes its server along instead of leaving it running.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(logFd, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> all = {CORVANE_SERVER_PATH, "--data", dataDir_, "--port", "0",
                                        "--clock-offset-file", dataDir_ + "/clock-offset"};
        // The extra arguments go in before argv is built, because argv holds pointers into these
        // strings and growing the vector later could move them.
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // execv comes back only on failure. _exit then ends the child without the exit handlers
        // and stdio flushes inherited from the test process.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent has to drop its copy of the write end: otherwise the read loop below would block,
    // not see end of file, when the child dies before printing a line.
    close(out[1]);
    // The server prints its address once it listens.
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos)
        throw std::runtime_error("server did not start: " + line + "\n" + log());
    port_ = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess()
{
    if (pid_ > 0)
        stop();
    if (ownsDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Returns the exit code, 128 plus the signal number when a signal ended the process (134 for
// SIGABRT, which is 6), -1 when nothing was running, or -2 when it had to be killed. Setting pid_
// to -1 after reaping makes a second call return at once and keeps a reused process id from being
// signalled.
int ServerProcess::stop()
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {  // up to 30 s, then give up on it
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(100000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return -2;
}

void ServerProcess::advanceClock(std::chrono::milliseconds by)
{
    // The file holds the running total in milliseconds, not the last step: two calls of one minute
    // leave 120000.
    clockOffset_ += by;
    // Written aside and renamed over, so that the server never reads half a number.
    const std::string path = dataDir_ + "/clock-offset";
    {
        // The inner block closes the stream, and so flushes the number, before the rename.
        std::ofstream out(path + ".new");
        out << clockOffset_.count();
    }
    std::filesystem::rename(path + ".new", path);
}

namespace {

// Looks for the line that starts with KEY and a colon; stol skips the blanks after it and stops at
// the unit, so "VmRSS:   5120 kB" gives 5120. Returns -1 when the process is gone or has no such
// line.
long procStatus(int pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

}  // namespace

long ServerProcess::residentKb() const
{
    return procStatus(pid_, "VmRSS");
}

int ServerProcess::threads() const
{
    return static_cast<int>(procStatus(pid_, "Threads"));
}

std::string ServerProcess::log() const
{
    std::ifstream in(dataDir_ + "/server.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Reply ServerProcess::call(const std::string& method, const std::string& path, const std::string& token,
                          const std::string& body) const
{
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    httplib::Headers headers = {{"Accept", "application/json"}};
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    httplib::Result res{nullptr, httplib::Error::Unknown};
    if (method == "GET")
        res = client.Get(path, headers);
    else if (method == "POST")
        res = client.Post(path, headers, body, "application/json");
    else if (method == "PATCH")
        res = client.Patch(path, headers, body, "application/json");
    else if (method == "DELETE")
        res = client.Delete(path, headers);
    else
        throw std::runtime_error("unsupported method " + method);
    Reply reply;
    if (!res)
        return reply;
    reply.status = res->status;
    reply.raw = res->body;
    reply.headers = res->headers;
    // A body that is not JSON is no error here: the text stays in raw and isJson stays false,
    // which also tells this case from a body that is the JSON value null.
    try {
        reply.body = Json::parse(res->body);
        reply.isJson = true;
    } catch (const Json::parse_error&) {
    }
    return reply;
}

std::vector<Json> ServerProcess::outbox() const
{
    std::vector<Json> messages;
    std::ifstream in(dataDir_ + "/outbox.jsonl");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            messages.push_back(Json::parse(line));
    return messages;
}

std::size_t ServerProcess::mailsTo(const std::string& email) const
{
    std::size_t n = 0;
    for (const auto& m : outbox())
        n += m["to"] == email;
    return n;
}

bool ServerProcess::waitForMails(const std::string& email, std::size_t count) const
{
    return eventually([&] { return mailsTo(email) >= count; }, 10);
}

std::string ServerProcess::requestCode(const std::string& email) const
{
    // Counted before the request, so that codes mailed earlier do not satisfy the wait: with two
    // messages already there it waits for a third.
    const std::size_t before = mailsTo(email);
    const Reply requested = post("/api/login", {}, Json{{"email", email}});
    if (requested.status != 200 || !waitForMails(email, before + 1))
        return {};
    std::string code;
    // The outbox is oldest first, so the last match left in code is the newest one.
    for (const auto& m : outbox())
        if (m["to"] == email && m.contains("code"))
            code = m["code"];
    return code;
}

std::string ServerProcess::signIn(const std::string& email) const
{
    const std::string code = requestCode(email);
    if (code.empty())
        throw std::runtime_error("no sign-in code came for " + email);
    const Reply verified = post("/api/login", {}, Json{{"email", email}, {"code", code}});
    if (verified.status != 200)
        throw std::runtime_error("sign-in failed: " + verified.raw);
    return verified.body["token"];
}

Json ServerProcess::userByEmail(const std::string& adminToken, const std::string& email) const
{
    const Reply users = get("/api/users?q=" + email, adminToken);
    for (const auto& u : users.body)
        if (u["email"] == email)
            return u;
    throw std::runtime_error("no user " + email);
}

FeedClient::FeedClient(int port, const std::string& token, const std::string& since) : client_("127.0.0.1", port)
{
    client_.set_read_timeout(60, 0);
    std::string path = "/api/comment-feed/stream";
    if (!since.empty())
        path += "?since=" + urlEncode(since);
    const httplib::Headers headers = {
        {"Authorization", "Bearer " + token}, {"Accept", "text/event-stream"}, {"Cache-Control", "no-cache"}};
    thread_ = std::thread([this, path, headers] {
        auto res = client_.Get(
            path, headers,
            [this](const httplib::Response& r) {
                std::lock_guard guard(mutex_);
                status_ = r.status;
                changed_.notify_all();
                return true;
            },
            [this](const char* data, std::size_t size) {
                // feed() locks mutex_ itself and a std::mutex is not recursive, so it must run
                // before the guard is taken. Returning false makes the client abandon the stream.
                feed(data, size);
                std::lock_guard guard(mutex_);
                return !stopping_;
            });
        std::lock_guard guard(mutex_);
        if (res && status_ == 0)
            status_ = res->status;
        if (res && res->status != 200)
            raw_ += res->body;
        // Set on a failed connection too, so waitForStatus() returns 0 at once and does not sit
        // out its time-out.
        ended_ = true;
        changed_.notify_all();
    });
}

FeedClient::~FeedClient()
{
    {
        // The lock is released before the join: the reader thread needs mutex_ to finish, and
        // joining while holding it would deadlock.
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    client_.stop();
    thread_.join();
}

// Network chunks can end anywhere, so text gathers in buffer_ until a blank line completes a
// block; the rest waits for the next call. The lines "event: note" and "data: {}" give the name
// "note" and the data "{}", with the space after the colon dropped. A block without an event line
// keeps the name "message".
void FeedClient::feed(const char* data, std::size_t size)
{
    std::lock_guard guard(mutex_);
    raw_.append(data, size);
    buffer_.append(data, size);
    std::size_t end;
    while ((end = buffer_.find("\n\n")) != std::string::npos) {
        const std::string block = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        FeedEvent ev{"message", nullptr};
        std::string data;
        std::istringstream lines(block);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("event:", 0) == 0)
                ev.name = line.substr(line.find_first_not_of(' ', 6));
            else if (line.rfind("data:", 0) == 0)
                data += line.substr(line.size() > 5 && line[5] == ' ' ? 6 : 5);
        }
        // Blocks without data, such as keep-alive comments, yield no event but stay visible in
        // raw_.
        if (data.empty())
            continue;
        ev.data = Json::parse(data);
        events_.push_back(ev);
    }
    changed_.notify_all();
}

// Counts from the start of the stream, not from the previous call, so a test waiting for a second
// event of the same name must ask for 2.
bool FeedClient::waitFor(const std::string& name, std::size_t count, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        std::size_t n = 0;
        for (const auto& e : events_)
            n += e.name == name;
        return n >= count;
    });
}

int FeedClient::waitForStatus(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return status_ != 0 || ended_; });
    return status_;
}

bool FeedClient::waitForEnd(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return ended_; });
}

std::vector<FeedEvent> FeedClient::events(const std::string& name) const
{
    std::lock_guard guard(mutex_);
    std::vector<FeedEvent> out;
    for (const auto& e : events_)
        if (name.empty() || e.name == name)
            out.push_back(e);
    return out;
}

std::string FeedClient::raw() const
{
    std::lock_guard guard(mutex_);
    return raw_;
}

int FeedClient::status() const
{
    std::lock_guard guard(mutex_);
    return status_;
}

}  // namespace testing_server
