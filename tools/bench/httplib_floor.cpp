// The floor of the server benchmark: cpp-httplib from the same package as
// corvane-server, answering every GET and POST with a small JSON body, set
// up for keep-alive connections (a worker per connection, many requests per
// connection). Prints its address the way corvane-server does.
#include <httplib.h>

#include <sys/socket.h>

#include <iostream>

namespace {

class FloorServer : public httplib::Server {
public:
    // The library listens with a backlog of 5; a benchmark opening twenty
    // connections at once would otherwise lose SYNs and wait for retries.
    void raiseBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

int main()
{
    FloorServer server;
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(30);
    server.set_tcp_nodelay(true);
    const auto reply = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ok":true,"floor":"cpp-httplib"})", "application/json; charset=utf-8");
    };
    server.Get(".*", reply);
    server.Post(".*", reply);
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0)
        return 1;
    server.raiseBacklog();
    std::cout << "floor listening on http://127.0.0.1:" << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
