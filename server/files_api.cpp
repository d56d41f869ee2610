// GET /files/NAME: attachments kept in the data folder's files/ directory.
#include "routes.h"
#include "stored_files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace corvane {

namespace {

std::string contentType(const std::string& name)
{
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : toLower(name.substr(dot + 1));
    if (ext == "png")
        return "image/png";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "bmp")
        return "image/bmp";
    if (ext == "gif")
        return "image/gif";
    if (ext == "pdf")
        return "application/pdf";
    if (ext == "txt")
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

void registerFileRoutes(Routes& routes)
{
    const std::string dir = routes.context().dataDir + "/files/";
    // The name pattern admits no "/" and no leading dot, so it cannot leave the
    // folder, and only unguessable names, so that knowing one is what lets a
    // caller read the file.
    routes.publicGet(std::string("/files/(") + kStoredNamePattern + ")",
                     [dir](const httplib::Request& req, httplib::Response& res) {
                         const std::string name = req.matches[1].str();
                         const std::string path = dir + name;
                         struct stat info {};
                         if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                             throw notFound("File");
                         std::ifstream in(path, std::ios::binary);
                         std::ostringstream data;
                         data << in.rdbuf();
                         res.set_content(data.str(), contentType(name));
                     });
}

}  // namespace corvane
