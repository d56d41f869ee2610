// corvane-server: the development ticket server.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: corvane-server --data DIR [--port N] [--bind ADDRESS] [--seed demo]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dataDir;
    std::string bind = "127.0.0.1";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data" && hasValue)
            dataDir = argv[++i];
        else if (arg == "--port" && hasValue)
            port = std::atoi(argv[++i]);
        else if (arg == "--bind" && hasValue)
            bind = argv[++i];
        else if (arg == "--seed" && hasValue)
            ++i;
        else
            return usage();
    }
    if (dataDir.empty())
        return usage();

    httplib::Server server;
    server.Get("/api/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(nlohmann::json{{"ok", true}}.dump(), "application/json");
    });
    std::cout << "corvane-server listening on " << bind << ":" << port << std::endl;
    return server.listen(bind, port) ? 0 : 1;
}
