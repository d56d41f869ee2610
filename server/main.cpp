// corvane-server: the development ticket server.
#include "clock.h"
#include "log.h"
#include "server.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

// Status 2 sets a bad command line apart from status 1, which main returns when the server cannot
// start or listen.
int usage()
{
    std::cerr << "usage: corvane-server --data DIR [--port N] [--bind ADDRESS] [--seed demo]\n"
                 "                      [--token-ttl SECONDS] [--feed-keepalive SECONDS] [--feed-streams-per-user N]\n"
                 "                      [--max-connections N] [--connections-per-client N]\n"
                 "                      [--worker-idle SECONDS] [--header-timeout SECONDS] [--code-requests-per-client N]\n"
                 "                      [--sign-in-attempts-per-client N] [--updates DIR] [--count-queries]\n"
                 "                      [--query-plans] [--clock-offset-file FILE]\n";
    return 2;
}

// Accepts TEXT when the number in it reaches to the end and lies within MIN and MAX. std::stoll
// stops at the first foreign character, so comparing the used length refuses "80x" (2 of 3
// characters); no digits or an overflow throws and gives false. OUT may already be overwritten
// when the answer is false.
bool readNumber(const char* text, long long min, long long max, long long& out)
{
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == std::string(text).size() && out >= min && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    corvane::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        // An arm moves i past its value after the name has matched and a value is known to exist.
        // When readNumber then refuses the value, i has moved on but arg has not, so no later arm
        // matches and the chain ends in usage(). A repeated option overwrites the earlier value.
        if (arg == "--data" && hasValue)
            options.dataDir = argv[++i];
        else if (arg == "--port" && hasValue && readNumber(argv[++i], 0, 65535, number))
            options.port = static_cast<int>(number);
        else if (arg == "--updates" && hasValue)
            options.updatesDir = argv[++i];
        else if (arg == "--bind" && hasValue)
            options.bind = argv[++i];
        else if (arg == "--seed" && hasValue && std::string(argv[i + 1]) == "demo" && ++i)
            options.seedDemo = true;
        else if (arg == "--token-ttl" && hasValue && readNumber(argv[++i], 1, 10LL * 365 * 24 * 3600, number))
            options.tokenTtlSeconds = number;
        else if (arg == "--feed-keepalive" && hasValue && readNumber(argv[++i], 1, 3600, number))
            options.feedKeepAliveSeconds = static_cast<int>(number);
        else if (arg == "--feed-streams-per-user" && hasValue && readNumber(argv[++i], 1, 100000, number))
            options.feedStreamsPerUser = static_cast<int>(number);
        else if (arg == "--max-connections" && hasValue && readNumber(argv[++i], 8, 100000, number))
            options.maxConnections = static_cast<std::size_t>(number);
        else if (arg == "--connections-per-client" && hasValue && readNumber(argv[++i], 1, 100000, number))
            options.connectionsPerClient = static_cast<std::size_t>(number);
        else if (arg == "--worker-idle" && hasValue && readNumber(argv[++i], 1, 3600, number))
            options.workerIdleSeconds = static_cast<int>(number);
        else if (arg == "--header-timeout" && hasValue && readNumber(argv[++i], 1, 600, number))
            options.headerTimeoutSeconds = static_cast<int>(number);
        else if (arg == "--code-requests-per-client" && hasValue && readNumber(argv[++i], 1, 1000000, number))
            options.codeRequestsPerClient = static_cast<int>(number);
        else if (arg == "--clock-offset-file" && hasValue)
            corvane::setClockOffsetFile(argv[++i]);
        else if (arg == "--sign-in-attempts-per-client" && hasValue && readNumber(argv[++i], 1, 1000000, number))
            options.signInAttemptsPerClient = static_cast<int>(number);
        else if (arg == "--count-queries")
            options.countQueries = true;
        else if (arg == "--query-plans")
            options.queryPlans = true;
        else
            return usage();
    }
    if (options.dataDir.empty())
        return usage();
    // The folder holds sign-in codes (the outbox), the session key and the
    // database: nothing in it is for other local users.
    ::umask(077);
    struct stat folder {};
    // mkdir also fails when the folder is already there, and then its mode is looked at: 0755 &
    // 077 leaves 055 and warns, 0700 leaves 0. Startup goes on either way.
    if (::mkdir(options.dataDir.c_str(), 0700) != 0 && ::stat(options.dataDir.c_str(), &folder) == 0
        && (folder.st_mode & 077) != 0)
        corvane::logLine("warning: " + options.dataDir + " is open to other users; chmod 700 it");

    // Signals are taken by one waiting thread, so the stop runs outside any handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit this mask, so it is set before the server and the waiter exist. A thread
    // with these signals unblocked could take one itself, and the default action would end the
    // process without server.stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the peer has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        corvane::Server server(options);
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            if (received == SIGTERM || received == SIGINT) {
                corvane::logLine("stopping");
                server.stop();
            }
        });
        const bool ok = server.run();
        if (!ok) {
            std::cerr << "corvane-server: cannot listen on " << options.bind << ":" << options.port << "\n";
            // The waiter is still blocked in sigwait and join() would wait for good, so it is
            // woken with a signal it waits for. It then logs "stopping" and calls stop() as on a
            // normal shutdown.
            pthread_kill(waiter.native_handle(), SIGTERM);
        }
        // The waiter uses server by reference, so it must end before this block destroys it;
        // destroying a thread that is still joinable would also terminate the process.
        waiter.join();
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "corvane-server: " << e.what() << "\n";
        return 1;
    }
}
