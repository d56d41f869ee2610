/*
 * Unpacks a zip with libarchive one entry at a time, checking name, type, link target and
 * announced size before the entry's header is written to disk. These checks work on paths as text;
 * once everything is written, a scan of the folder follows the links as the file system resolves
 * them, since text alone cannot show where a chain of links ends. Failures travel as exceptions up
 * to extractArchive, which turns them into the UpdateError its callers see. checkBundleLinks runs
 * the same scan over a narrower folder.
 */
#include "archive_extractor.h"

#include "update_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <sys/stat.h>

namespace corvane::update {

namespace {

struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;
using Writer = std::unique_ptr<archive, WriterFree>;

// Internal to the extraction: extractArchive catches it and adds the common prefix. The reason is
// held as UTF-8.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& reason)
        : std::runtime_error(reason.toStdString())
    {
    }
};

QString libraryError(archive* a, const char* fallback)
{
    // libarchive returns null when it recorded no text for the failure.
    const char* text = archive_error_string(a);
    return QString::fromUtf8(text ? text : fallback);
}

// Falls back to the local encoding when libarchive cannot give the name as UTF-8. An entry without
// a name becomes an empty string, which isSafeEntryPath refuses.
QString entryName(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

// The components of a relative path with "." and empty steps dropped; nothing on a ".." that
// climbs above the start.
std::optional<QStringList> normalised(const QStringList& start, const QString& relative)
{
    QStringList parts = start;
    for (const QString& step : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u".")
            continue;
        if (step == u"..") {
            // From {Corvane, lib}, "../../x" empties the list and then gives {x}; "../../../x"
            // meets the empty list at its third step and gives nothing.
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts.append(step);
    }
    return parts;
}

// A link's target as written, not resolved.
QString linkText(const QString& path)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
    // An unreadable link gives an empty string, which firstLinkLeaving counts as leaving.
    return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.string()));
}

// The first link under `root` whose own target leads out of `root`, or that does not end up at
// something inside it (as its path relative to `root` and its target as written), or nothing.
std::optional<std::pair<QString, QString>> firstLinkLeaving(const QString& root)
{
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    // System makes the iterator list dangling links too, which it would otherwise skip. Without
    // FollowSymlinks a linked folder is listed but not walked into, so a loop of links cannot trap
    // the scan.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            continue;
        // Each link's own target must stay inside, not only where a chain of them ends: a hop
        // through a link outside would dangle once only `root` is kept.
        const QString relative = QDir(root).relativeFilePath(info.filePath());
        const QString target = linkText(info.filePath());
        // A target is read from the folder that holds the link, so the link's own name is dropped:
        // "lib/a" with target "../b" starts at {lib} and gives {b}.
        QStringList folder = relative.split(u'/', Qt::SkipEmptyParts);
        folder.removeLast();
        const QString resolved = info.canonicalFilePath();
        // canonicalFilePath() is empty for a link that ends nowhere, so a dangling link counts as
        // leaving. The slash after rootPath keeps /tmp/app2/x from passing as inside /tmp/app.
        if (rootPath.isEmpty() || target.isEmpty() || target.startsWith(u'/') || !normalised(folder, target)
            || resolved.isEmpty() || !(resolved == rootPath || resolved.startsWith(rootPath + u'/')))
            return std::pair(relative, target);
    }
    return std::nullopt;
}

void checkLinksResolveInside(const QString& root)
{
    if (const auto link = firstLinkLeaving(root))
        throw Refused(QStringLiteral("collegamento che punta fuori dalla cartella: %1 -> %2").arg(link->first, link->second));
}

void extractInto(const QString& archivePath, const QString& folder, const ExtractLimits& limits)
{
    Reader reader(archive_read_new());
    // Zip is the one format enabled, so libarchive does not try any other on the file.
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        throw Refused(libraryError(reader.get(), "cannot open the archive"));

    Writer writer(archive_write_disk_new());
    // Entries are written under `folder` by their absolute path (their own names were checked
    // first), so libarchive's own absolute-path refusal cannot be on.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                                     | ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    qint64 entries = 0;
    qint64 total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Anything short of full success stops the extraction, libarchive's warnings included.
        if (status != ARCHIVE_OK)
            throw Refused(libraryError(reader.get(), "unreadable entry"));
        // Counted before the test, so with the default limit entry 20000 is accepted and entry
        // 20001 refused. Folders and links count as well.
        if (++entries > limits.maxEntries)
            throw Refused(QStringLiteral("troppe voci nell'archivio (oltre %1)").arg(limits.maxEntries));

        const QString name = entryName(entry);
        if (!isSafeEntryPath(name))
            throw Refused(QStringLiteral("percorso non ammesso nell'archivio: %1").arg(name));
        const mode_t type = archive_entry_filetype(entry);
        // Tested apart from the type, because libarchive marks a hard link by its target name and
        // not by a file type of its own.
        if (archive_entry_hardlink(entry))
            throw Refused(QStringLiteral("collegamento fisso non ammesso: %1").arg(name));
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            throw Refused(QStringLiteral("tipo di voce non ammesso (dispositivo, fifo o socket): %1").arg(name));
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink_utf8(entry);
            const QString text = target ? QString::fromUtf8(target) : QString();
            if (!isSafeLinkTarget(name, text))
                throw Refused(QStringLiteral("collegamento che punta fuori dalla cartella: %1 -> %2").arg(name, text));
        }
        // Refuses an oversized file before any of it is written. A zip entry may come without a
        // size, so the data loop below counts the real bytes as well. Subtracting from the limit
        // cannot overflow, as total never exceeds it here.
        if (type == AE_IFREG && archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxTotalBytes - total)
            throw Refused(QStringLiteral("contenuto troppo grande una volta estratto (oltre %1 byte)").arg(limits.maxTotalBytes));

        // Execute bits stay; set-id bits and write access for others never do.
        const mode_t owner = type == AE_IFDIR ? 0700 : 0600;
        // The owner bits are added so that files can be written and folders entered whatever the
        // archive says: a file with 0444 becomes 0644, a folder with 0555 becomes 0755, and 04777
        // loses its set-id and foreign write bits to become 0755.
        archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | owner);
        archive_entry_set_uid(entry, 0);
        archive_entry_set_gid(entry, 0);
        // Replaces the name only after the checks above, which need the relative one. From here on
        // the entry carries its absolute destination.
        archive_entry_copy_pathname(entry, QFile::encodeName(folder + u'/' + name).constData());

        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            throw Refused(libraryError(writer.get(), "cannot write an entry"));
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        // Folders and links carry no data and leave this loop at the first read.
        for (;;) {
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                throw Refused(libraryError(reader.get(), "unreadable data"));
            // Added up over all entries, not per file, and tested before the block is written, so
            // the content on disk stays within the limit.
            total += qint64(size);
            if (total > limits.maxTotalBytes)
                throw Refused(
                    QStringLiteral("contenuto troppo grande una volta estratto (oltre %1 byte)").arg(limits.maxTotalBytes));
            if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                throw Refused(libraryError(writer.get(), "cannot write data"));
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            throw Refused(libraryError(writer.get(), "cannot finish an entry"));
    }
    // libarchive sets the times of folders only on closing, as writing into them would change
    // those times again; a failure here therefore still counts.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        throw Refused(libraryError(writer.get(), "cannot finish the extraction"));
    // Has to wait until everything is written: a link may come before its target in the archive
    // and would look dangling until then.
    checkLinksResolveInside(folder);
}

}  // namespace

bool isSafeEntryPath(const QString& path)
{
    // Refuses any ".." step, even one that stays inside: "bin/corvane" and "lib/" pass, "a/../b"
    // does not. A null character would cut the name short once it is handed on as a C string.
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QChar(0)))
        return false;
    const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    return !steps.isEmpty() && !steps.contains(QStringLiteral(".."));
}

bool isSafeLinkTarget(const QString& linkPath, const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'/') || !isSafeEntryPath(linkPath))
        return false;
    QStringList folder = linkPath.split(u'/', Qt::SkipEmptyParts);
    folder.removeLast();
    const auto resolved = normalised(folder, target);
    // An empty result means the extraction folder itself, which is refused too: link "a/l" may
    // point to "../b" but not to "..".
    return resolved && !resolved->isEmpty();
}

void checkBundleLinks(const QString& bundle)
{
    // With the bundle as root, a link to a neighbour in the extraction folder now counts as
    // leaving, although extractInto accepted it.
    if (const auto link = firstLinkLeaving(bundle))
        throw UpdateError(QStringLiteral("Bundle non valido: collegamento che punta fuori dal bundle: %1 -> %2")
                              .arg(link->first, link->second));
}

void extractArchive(const QString& archivePath, const QString& folder, const ExtractLimits& limits)
{
    try {
        if (!QDir(folder).exists() || !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            throw Refused(QStringLiteral("la cartella di destinazione non è nuova: %1").arg(folder));
        extractInto(archivePath, folder, limits);
    } catch (const std::exception& e) {
        QDir(folder).removeRecursively();
        // Catches every std::exception, not just Refused, so callers have one type to handle.
        // Decoding as UTF-8 matches how Refused stored its text.
        throw UpdateError(QStringLiteral("Estrazione fallita: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace corvane::update
