// The quick switcher's matching (numbers, words, screens by role) and the shortcut help's rows
// for what a page offers.

#include "screens/shell/shortcut_guide.h"
#include "screens/shell/switcher_rules.h"

#include <QtTest>

// Lets a PageOffers value be a column of a data table, which passes its values through Qt's
// meta-type system. The macro specialises a template and so has to stand outside every namespace,
// with the type's full name.
Q_DECLARE_METATYPE(corvane::shortcuts::PageOffers)

using namespace corvane;
using switcher::Entry;

namespace {

Entry ticket(qint64 id, const char* title)
{
    return {Entry::Kind::Ticket, id, u'#' + QString::number(id) + u' ' + QString::fromUtf8(title), "OPEN", "assignment",
            "/tickets/" + QString::number(id)};
}

// Keeps the order of the entries, so comparing titles also checks the ranking.
QStringList titles(const QList<Entry>& entries)
{
    QStringList out;
    for (const Entry& e : entries)
        out << e.title;
    return out;
}

QStringList keys(const QList<shortcuts::Shortcut>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << s.keys;
    return out;
}

// The overlaps matter to the cases below: 12 is the beginning of 120, and "Printer" occurs in both
// 12 and 7.
const QList<Entry> kTickets{ticket(12, "Printer on second floor offline"), ticket(3, "VPN drops every few minutes"),
                            ticket(120, "New laptop for Anna"), ticket(7, "Printer toner")};

}  // namespace

class TestKeyboardRules : public QObject {
    Q_OBJECT
private slots:
    void screensFollowTheRole()
    {
        const QStringList admin = titles(switcher::screensFor(true));
        const QStringList customer = titles(switcher::screensFor(false));
        QVERIFY(admin.contains("Customers"));
        QVERIFY(admin.contains("Dashboard"));
        QVERIFY(!customer.contains("Customers"));
        QVERIFY(!customer.contains("Dashboard"));
        QVERIFY(!customer.isEmpty());
        // Each location once, even when several places of the navigation name it.
        QStringList locations;
        for (const Entry& e : switcher::screensFor(true))
            locations << e.location;
        // Removing duplicates shortens the list if a location occurs twice, so an unchanged size
        // proves that each is there once.
        locations.removeDuplicates();
        QCOMPARE(locations.size(), switcher::screensFor(true).size());
    }

    void matches_data()
    {
        QTest::addColumn<QString>("query");
        // Just the beginning of the expected result; further matches may follow it. An empty list
        // is the exception and means no match at all.
        QTest::addColumn<QStringList>("first");
        QTest::newRow("a number: that ticket first, then numbers starting with it")
            << "12" << QStringList{"#12 Printer on second floor offline", "#120 New laptop for Anna"};
        QTest::newRow("with a hash") << "#3" << QStringList{"#3 VPN drops every few minutes"};
        // Both words are required: ticket 7 has "Printer" but nothing with "off", while ticket 12
        // has "offline".
        QTest::newRow("every word, any case") << "printer OFF" << QStringList{"#12 Printer on second floor offline"};
        QTest::newRow("screens before tickets") << "cust" << QStringList{"Customers"};
        QTest::newRow("words in any order") << "toner printer" << QStringList{"#7 Printer toner"};
        QTest::newRow("nothing matches") << "zebra" << QStringList{};
        QTest::newRow("blanks only: everything") << "   " << QStringList{"Ticket", "Dashboard"};
    }
    void matches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        const QStringList found = titles(switcher::match(query, switcher::screensFor(true), kTickets));
        // mid() returns fewer elements when the result is too short, so a missing match fails the
        // comparison and reads nothing beyond the end.
        QCOMPARE(found.mid(0, first.size()), first);
        // With an empty `first` the comparison above sets an empty list against an empty list and
        // passes for any result, hence this extra check.
        if (first.isEmpty())
            QVERIFY(found.isEmpty());
        QVERIFY(found.size() <= switcher::kMaxResults);
    }

    void guideShowsWhatThePageOffers_data()
    {
        QTest::addColumn<shortcuts::PageOffers>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("nothing") << shortcuts::PageOffers{} << QStringList{"Ctrl+K", "Ctrl+/  ·  F1", "Ctrl+Q"};
        // Rows come in the guide's own order, not that of the fields: refresh is named first, yet
        // Ctrl+N stands before F5. The designated initialisers themselves must keep the order in
        // which PageOffers declares its members.
        QTest::newRow("a record list") << shortcuts::PageOffers{.refresh = true, .newItem = true, .search = true}
                                       << QStringList{"Ctrl+K", "Ctrl+/  ·  F1", "Ctrl+N", "F5  ·  Ctrl+R", "Ctrl+F", "Ctrl+Q"};
        QTest::newRow("a ticket page")
            << shortcuts::PageOffers{.refresh = true, .back = true, .comment = true}
            << QStringList{"Ctrl+K", "Ctrl+/  ·  F1", "F5  ·  Ctrl+R", "Ctrl+Return", "Alt+←  ·  Esc", "Ctrl+Q"};
    }
    void guideShowsWhatThePageOffers()
    {
        QFETCH(shortcuts::PageOffers, page);
        QFETCH(QStringList, keys);
        // The `::` reaches the helper function, which the fetched variable `keys` hides.
        QCOMPARE(::keys(shortcuts::guide(page)), keys);
    }
};

QTEST_MAIN(TestKeyboardRules)
#include "test_keyboard_rules.moc"
