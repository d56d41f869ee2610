#pragma once

// Writes zip archives with libarchive: the release bundle (a whole folder under its own name) and,
// in tests, archives made entry by entry.

#include <memory>
#include <string>
#include <string_view>

struct archive;

namespace corvane::release {

class ZipWriter {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Names are written as given ("Corvane/bin/corvane"), unchecked, so tests can write hostile ones.
    void addDirectory(const std::string& name, unsigned mode = 0755);
    void addFile(const std::string& name, std::string_view content, unsigned mode = 0644);
    void addSymlink(const std::string& name, const std::string& target);
    // Finishes the central directory; throws when that fails.
    void close();

private:
    void fail(const std::string& what);

    archive* m_archive;
    std::string m_path;
    bool m_closed = false;
};

// Zips the folder `folder` as one top-level entry of its own name (folders, files with their
// permissions, symbolic links as links), in name order.
void zipFolder(const std::string& folder, const std::string& zipPath);

}  // namespace corvane::release
