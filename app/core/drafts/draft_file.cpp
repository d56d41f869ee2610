/*
 * Turns drafts into JSON and back, and reads, replaces and removes the file that holds them,
 * keeping no state of its own. A shape error found while parsing travels as an exception up to
 * read(), which turns it into a problem text and tries to move the file aside. Errors in write()
 * and removeAll() reach the caller.
 */
#include "drafts/draft_file.h"

#include "support/json.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace corvane::draft_file {

namespace {

QString cut(const QString& text)
{
    if (text.size() <= kMaxFieldChars)
        return text;
    // Sizes count UTF-16 units. If the unit at index 19999 of a longer text is a high surrogate,
    // the cut falls at 19999 units, since its other half would be lost.
    qsizetype size = kMaxFieldChars;
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size);
}

Draft readEntry(const Json& entry, std::size_t index)
{
    const std::string where = "drafts[" + std::to_string(index) + "]";
    if (!entry.is_object())
        throw std::runtime_error(where + ": expected an object, got " + jsonKindName(entry));
    const auto user = entry.find("user");
    if (user == entry.end() || !user->is_number_integer())
        throw std::runtime_error(where + ".user: expected an integer");
    const auto key = entry.find("key");
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty())
        throw std::runtime_error(where + ".key: expected a non-empty text");
    const auto fields = entry.find("fields");
    if (fields == entry.end() || !fields->is_object())
        throw std::runtime_error(where + ".fields: expected an object");
    Draft draft{user->get<qint64>(), toQString(key->get<std::string>()), {}};
    for (const auto& [name, value] : fields->items()) {
        if (!value.is_string())
            throw std::runtime_error(where + ".fields." + name + ": expected a text, got " + jsonKindName(value));
        draft.fields.insert(toQString(name), toQString(value.get<std::string>()));
    }
    return draft;
}

}  // namespace

Draft bounded(Draft draft)
{
    QMap<QString, QString> kept;
    // QMap iterates in key order, so the fields kept are the first by name, not by insertion: of
    // a, b, c, d and e, e goes.
    for (auto it = draft.fields.cbegin(); it != draft.fields.cend() && kept.size() < kMaxFields; ++it)
        kept.insert(it.key(), cut(it.value()));
    draft.fields = kept;
    return draft;
}

QByteArray toJson(const QList<Draft>& drafts)
{
    Json list = Json::array();
    for (const Draft& draft : drafts) {
        Json fields = Json::object();
        for (auto it = draft.fields.cbegin(); it != draft.fields.cend(); ++it)
            fields[toStd(it.key())] = toStd(it.value());
        list.push_back(Json{{"user", draft.userId}, {"key", toStd(draft.key)}, {"fields", fields}});
    }
    return dumpJson(Json{{"drafts", list}}) + '\n';
}

QList<Draft> fromJson(const QByteArray& text)
{
    const Json json = parseJson(text);
    if (!json.is_object())
        throw std::runtime_error("expected an object, got " + jsonKindName(json));
    const auto list = json.find("drafts");
    if (list == json.end())
        return {};
    if (!list->is_array())
        throw std::runtime_error("drafts: expected a list, got " + jsonKindName(*list));
    QList<Draft> drafts;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Draft draft = bounded(readEntry(list->at(i), i));
        // Dropping the earlier entry and appending the later one keeps the list oldest first: A,
        // B, A becomes B, A.
        drafts.removeIf([&draft](const Draft& d) { return d.userId == draft.userId && d.key == draft.key; });
        drafts.append(std::move(draft));
    }
    if (drafts.size() > kMaxDrafts)
        drafts.remove(0, drafts.size() - kMaxDrafts);
    return drafts;
}

QString setAsidePath(const QString& path)
{
    return path + QStringLiteral(".bad");
}

ReadResult read(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link counts as missing there; the second test sends it
    // on to open(), whose failure marks it not writable.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {{}, info.isDir() ? QStringLiteral("it is a folder") : file.errorString(), false};
    // One byte past the limit tells a file that is too large from one that fits exactly.
    const QByteArray text = file.read(kMaxBytes + 1);
    // Checked before parsing, as a text cut short by a read error would look malformed and get a
    // good file moved aside.
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString(), false};
    file.close();
    QString why;
    if (text.size() > kMaxBytes) {
        why = QStringLiteral("larger than %1 bytes").arg(kMaxBytes);
    } else {
        try {
            return {fromJson(text), {}, true};
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
    }
    const QString aside = setAsidePath(path);
    // rename() does not replace an existing file, so the older one must go first. If it cannot,
    // the rename fails and is handled below.
    QFile::remove(aside);
    QFile moved(path);
    if (!moved.rename(aside))
        return {{}, why + QStringLiteral("; left in place (%1)").arg(moved.errorString()), false};
    return {{}, why + QStringLiteral("; set aside as ") + aside, true};
}

void write(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    // The order matters: permissions are narrowed before any text goes in, and commit() replaces
    // the old file only after a complete write. A failing step ends the chain and leaves the old
    // file in place.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.write(text) == text.size()
        && file.commit();
    if (!written)
        throw std::runtime_error(QStringLiteral("Drafts %1 not saved: %2").arg(path, file.errorString()).toStdString());
}

void removeAll(const QString& path)
{
    for (const QString& name : {path, setAsidePath(path)}) {
        const QFileInfo info(name);
        // Missing names are skipped, so repeated removal succeeds; dangling links count as
        // present.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(name))
            throw std::runtime_error(QStringLiteral("Drafts %1 not removed").arg(name).toStdString());
    }
}

}  // namespace corvane::draft_file
