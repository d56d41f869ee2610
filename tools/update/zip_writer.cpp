/*
 * Streams entries into a deflated zip through one libarchive handle that ZipWriter owns from
 * construction to destruction. Each add call writes a header and, for files, the content, in the
 * order of the calls; close() then completes the archive. zipFolder drives this for a whole tree:
 * it lists and sorts the paths first, then adds each by its kind. Errors from libarchive pass
 * through fail(), which throws with the archive's path and the library's reason.
 */
#include "zip_writer.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace corvane::release {

namespace {

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

std::unique_ptr<archive_entry, EntryFree> newEntry(const std::string& name, unsigned type, unsigned mode)
{
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), mode);
    // One fixed time for all entries keeps the source files' own dates out of the archive.
    archive_entry_set_mtime(entry.get(), 1700000000, 0);
    return entry;
}

}  // namespace

ZipWriter::ZipWriter(const std::string& path)
    : m_archive(archive_write_new())
    , m_path(path)
{
    archive_write_set_format_zip(m_archive);
    archive_write_zip_set_compression_deflate(m_archive);
    if (archive_write_open_filename(m_archive, path.c_str()) != ARCHIVE_OK)
        fail("cannot create");
}

ZipWriter::~ZipWriter()
{
    // libarchive finishes an archive that is still open here, but the result is dropped; only
    // close() reports a failure.
    archive_write_free(m_archive);
}

void ZipWriter::fail(const std::string& what)
{
    const char* reason = archive_error_string(m_archive);
    throw std::runtime_error(m_path + ": " + what + (reason ? std::string(": ") + reason : std::string()));
}

void ZipWriter::addDirectory(const std::string& name, unsigned mode)
{
    auto entry = newEntry(name, AE_IFDIR, mode);
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail("cannot add " + name);
}

void ZipWriter::addFile(const std::string& name, std::string_view content, unsigned mode)
{
    auto entry = newEntry(name, AE_IFREG, mode);
    // The size has to be set before the header is written, because libarchive limits the entry's
    // data to it.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(content.size()));
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail("cannot add " + name);
    if (!content.empty() && archive_write_data(m_archive, content.data(), content.size()) < 0)
        fail("cannot write " + name);
}

void ZipWriter::addSymlink(const std::string& name, const std::string& target)
{
    auto entry = newEntry(name, AE_IFLNK, 0777);
    archive_entry_set_symlink(entry.get(), target.c_str());
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail("cannot add " + name);
}

void ZipWriter::close()
{
    if (m_closed)
        return;
    // Set before the attempt, so a close that failed is not tried again and later calls return
    // quietly.
    m_closed = true;
    if (archive_write_close(m_archive) != ARCHIVE_OK)
        fail("cannot finish");
}

void zipFolder(const std::string& folder, const std::string& zipPath)
{
    const fs::path root = fs::path(folder).lexically_normal();
    // A trailing slash leaves an empty filename: "out/Corvane/" is taken back to "out/Corvane", so
    // the top-level entry still gets its name.
    const fs::path base = root.filename().empty() ? root.parent_path() : root;
    if (!fs::is_directory(base))
        throw std::runtime_error(folder + " is not a folder");
    std::vector<fs::path> paths{base};
    for (const auto& entry : fs::recursive_directory_iterator(base))
        paths.push_back(entry.path());
    // Paths compare part by part, so a folder sorts ahead of its contents. The list is complete
    // before ZipWriter creates its file, so a new archive placed inside the folder does not pick
    // itself up.
    std::sort(paths.begin(), paths.end());

    ZipWriter zip(zipPath);
    for (const fs::path& path : paths) {
        const std::string name = (base.filename() / path.lexically_relative(base)).lexically_normal().generic_string();
        // symlink_status looks at the link itself; status would follow it and store the target's
        // content instead.
        const fs::file_status status = fs::symlink_status(path);
        const auto mode = static_cast<unsigned>(status.permissions()) & 0777;
        if (fs::is_symlink(status)) {
            zip.addSymlink(name, fs::read_symlink(path).string());
        } else if (fs::is_directory(status)) {
            // The base folder's name already ends in a slash, since "Corvane/." normalizes to
            // "Corvane/", while a subfolder such as "Corvane/bin" still needs one.
            zip.addDirectory(name + (name.ends_with('/') ? "" : "/"), mode);
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(path, std::ios::binary);
            if (!in)
                throw std::runtime_error("cannot read " + path.string());
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            zip.addFile(name, content, mode);
        } else {
            throw std::runtime_error(path.string() + " is neither a file, a folder nor a link");
        }
    }
    zip.close();
}

}  // namespace corvane::release
