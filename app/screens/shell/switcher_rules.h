#pragma once

#include <QList>
#include <QString>

namespace corvane::switcher {

// One thing the quick switcher can open: a screen of the navigation or a ticket.
struct Entry {
    enum class Kind { Screen, Ticket };
    Kind kind = Kind::Screen;
    qint64 ticketId = 0;  // tickets only
    QString title;  // what is shown and matched
    QString detail;  // status of a ticket, path of a screen
    QString icon;  // an Icons key
    QString location;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// The screens the role's navigation offers, each once, in navigation order.
QList<Entry> screensFor(bool isAdmin);

constexpr int kMaxResults = 12;

// What a typed text finds, best first, at most kMaxResults:
// - nothing typed: the screens, then the tickets in the list's order;
// - a number (a leading "#" allowed): the ticket with that number, then tickets whose number
//   starts with it, then screens and tickets whose text holds it;
// - words: entries whose title holds every word (ignoring case and accents' case), screens first.
QList<Entry> match(const QString& query, const QList<Entry>& screens, const QList<Entry>& tickets);

}  // namespace corvane::switcher
