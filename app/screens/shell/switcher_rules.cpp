/*
 * Builds and filters the quick switcher's results from plain values, keeping no state between
 * calls. screensFor() turns the navigation into entries, and match() takes these with the tickets
 * and collects hits in several passes. appendUpTo() puts every pass under the same limit and drops
 * repeats, so the order of the passes is the ranking.
 */
#include "screens/shell/switcher_rules.h"

#include "screens/shell/shell_rules.h"

#include <QSet>

namespace corvane::switcher {

QList<Entry> screensFor(bool isAdmin)
{
    QList<Entry> out;
    QSet<QString> seen;
    for (const shell::NavEntry& nav : shell::navEntries(shell::NavPlace::Drawer, isAdmin)) {
        // Headings and other rows that are no items have nothing to open. Of two items with one
        // route the first keeps its label and icon.
        if (nav.kind != shell::NavEntry::Kind::Item || seen.contains(nav.route))
            continue;
        seen.insert(nav.route);
        out.append({Entry::Kind::Screen, 0, nav.label, nav.route, nav.icon, nav.route});
    }
    return out;
}

namespace {

bool holdsEvery(const QString& text, const QStringList& words)
{
    for (const QString& word : words)
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

void appendUpTo(QList<Entry>& out, const Entry& entry)
{
    // Entries are equal only if all their fields are, so a ticket found by an earlier pass keeps
    // its better place when a later one finds it again.
    if (out.size() < kMaxResults && !out.contains(entry))
        out.append(entry);
}

}  // namespace

QList<Entry> match(const QString& query, const QList<Entry>& screens, const QList<Entry>& tickets)
{
    QList<Entry> out;
    const QString text = query.simplified();
    if (text.isEmpty()) {
        for (const Entry& e : screens + tickets)
            appendUpTo(out, e);
        return out;
    }
    const QString number = text.startsWith(u'#') ? text.mid(1).trimmed() : text;
    bool isNumber = false;
    number.toLongLong(&isNumber);
    // For "12" with tickets 120, 12 and 312, the first pass adds 12 and the second 120; 312 can
    // only come in through its title below. A lone "#" leaves no digits and is matched as a word.
    if (isNumber) {
        for (const Entry& t : tickets)
            if (QString::number(t.ticketId) == number)
                appendUpTo(out, t);
        for (const Entry& t : tickets)
            if (QString::number(t.ticketId).startsWith(number))
                appendUpTo(out, t);
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (const Entry& s : screens)
        if (holdsEvery(s.title, words))
            appendUpTo(out, s);
    for (const Entry& t : tickets)
        if (holdsEvery(t.title, words))
            appendUpTo(out, t);
    return out;
}

}  // namespace corvane::switcher
