#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace corvane {

// One unsent text kept on this machine: whose it is, what it belongs to ("ticket:12",
// "new-ticket") and its fields by name ("text"; "title", "description", "priority").
struct Draft {
    qint64 userId = 0;
    QString key;
    QMap<QString, QString> fields;

    friend bool operator==(const Draft&, const Draft&) = default;
};

// The drafts file, "drafts.json" in the configuration folder, oldest draft first:
//
//   {"drafts": [{"user": 7, "key": "ticket:12", "fields": {"text": "Ho riavviato…"}}]}
//
// Unknown keys are ignored; anything else that breaks this shape makes the file unusable.
namespace draft_file {

// What is kept: the newest drafts, a few fields each, each field as long as the server takes a
// comment or a description. Whatever fits these bounds fits the file's size limit.
constexpr int kMaxDrafts = 50;
constexpr int kMaxFields = 4;
constexpr int kMaxFieldChars = 20000;
// JSON writes a character as at most six bytes ("\u001f").
constexpr qint64 kMaxBytes = qint64(kMaxDrafts) * kMaxFields * (kMaxFieldChars * 6 + 256) + 4096;

// The draft cut to the bounds: its first kMaxFields fields, each cut to kMaxFieldChars
// characters (never inside a surrogate pair).
Draft bounded(Draft draft);

QByteArray toJson(const QList<Draft>& drafts);
// The drafts of the file's text, cut to the bounds (the newest kMaxDrafts); a later entry for the
// same user and key replaces an earlier one. Text that breaks the shape throws a
// std::runtime_error naming the problem.
QList<Draft> fromJson(const QByteArray& text);

struct ReadResult {
    QList<Draft> drafts;
    QString problem;  // for the log; empty when the file was fine or absent
    bool writable = true;  // false: the file is left as it is and never written this run
};

// Where a file that is not a drafts file is set aside, so that nothing typed is lost unseen.
QString setAsidePath(const QString& path);

// Reads the file at `path`. Nothing there gives no drafts. A file that cannot be read is left
// alone and not writable; one that is too large or not a drafts file is moved to
// setAsidePath() (replacing an older one there) and reads as no drafts, or, when it cannot be
// moved, is left alone and not writable. Never throws.
ReadResult read(const QString& path);
// Writes the file whole or not at all, readable by its owner only; throws a std::runtime_error
// naming the file when it cannot.
void write(const QString& path, const QByteArray& text);
// Removes the file and what was set aside from it; throws when either stays.
void removeAll(const QString& path);

}  // namespace draft_file

}  // namespace corvane
