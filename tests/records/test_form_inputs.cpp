// The typed inputs' rules: how a decimal reads and shows, and how the calendar keeps its range
// around the day it opens on.
#include "controls/date_picker.h"
#include "record_form.h"

#include <QtTest>

using namespace corvane;

class TestFormInputs : public QObject {
    Q_OBJECT

private slots:
    void readingADecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("comma");  // a comma counts as the separator
        QTest::addColumn<QVariant>("value");  // invalid: does not read
        // An invalid QVariant marks text that must not read at all. It cannot be mixed up with a
        // zero, which would be a valid value.
        const QVariant none;
        QTest::newRow("point") << "12.5" << false << QVariant(12.5);
        QTest::newRow("blanks around") << " 3 " << false << QVariant(3.0);
        QTest::newRow("leading point") << ".5" << false << QVariant(0.5);
        // The same "12,5" is refused here and reads as 12.5 in the next row: the separator setting
        // decides, not the text.
        QTest::newRow("comma, point only") << "12,5" << false << none;
        QTest::newRow("comma read as point") << "12,5" << true << QVariant(12.5);
        // There is no thousands separator. "1.000,5" is refused rather than guessed to be 1000.5.
        QTest::newRow("comma and point") << "1.000,5" << true << none;
        QTest::newRow("two commas") << "1,0,5" << true << none;
        QTest::newRow("letters") << "abc" << true << none;
        QTest::newRow("sign") << "-1" << true << none;
        QTest::newRow("exponent") << "1e3" << true << none;
        QTest::newRow("two points") << "1.2.3" << false << none;
        QTest::newRow("point alone") << "." << false << none;
        QTest::newRow("empty") << "" << false << none;
        // These are the digits one and two in another script. They count as digits in Unicode, so
        // a test for "is a digit" would let them in; only 0 to 9 may pass.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << none;
    }
    void readingADecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, comma);
        QFETCH(QVariant, value);
        const auto read = readDecimal(text, comma ? DecimalSeparator::PointOrComma : DecimalSeparator::Point);
        // Whether the text reads at all is compared first; the number is looked at only when there
        // is one.
        QCOMPARE(read.has_value(), value.isValid());
        if (read)
            QCOMPARE(*read, value.toDouble());
    }

    void showingADecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A whole number keeps one decimal, so 40 shows as "40.0", while 1.25 keeps both of its
        // own and is not cut to one.
        QTest::newRow("whole") << 40.0 << "40.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("shortest that reads back") << 0.1 << "0.1";
        QTest::newRow("quarter") << 1.25 << "1.25";
        QTest::newRow("zero") << 0.0 << "0.0";
    }
    void showingADecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(decimalText(value), text);
    }

    // The range always holds the day the calendar opens on, so a value outside the usual range
    // can be shown and kept.
    void theRangeHoldsTheStartingDay_data()
    {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("shownFrom");
        QTest::addColumn<QDate>("shownTo");
        QTest::newRow("inside") << QDate(2024, 5, 1) << QDate(2000, 1, 1) << QDate(2100, 1, 1) << QDate(2000, 1, 1)
                                << QDate(2100, 1, 1);
        // The day is one before the range, so the start moves back to it and the end stays. The
        // next row does the same at the other end.
        QTest::newRow("before") << QDate(1999, 12, 31) << QDate(2000, 1, 1) << QDate(2100, 1, 1) << QDate(1999, 12, 31)
                                << QDate(2100, 1, 1);
        QTest::newRow("after") << QDate(2031, 3, 4) << QDate(2025, 1, 1) << QDate(2031, 1, 1) << QDate(2025, 1, 1)
                               << QDate(2031, 3, 4);
    }
    void theRangeHoldsTheStartingDay()
    {
        QFETCH(QDate, initial);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, shownFrom);
        QFETCH(QDate, shownTo);
        DatePicker picker;
        picker.start(initial, from, to);
        QCOMPARE(picker.selected(), initial);
        QCOMPARE(picker.from(), shownFrom);
        QCOMPARE(picker.to(), shownTo);
        // The picker counts months from 0 and QDate from 1, hence the minus one. Leaving it out
        // would ask about the month after.
        QVERIFY(picker.isEnabled(initial.year(), initial.month() - 1, initial.day()));
    }

    void keysAndClicksStayInTheRange()
    {
        DatePicker picker;
        // A short range with both ends near makes every move below run into a limit: it opens on 2
        // January and runs from 1 January to 10 February.
        picker.start(QDate(2025, 1, 2), QDate(2025, 1, 1), QDate(2025, 2, 10));
        QCOMPARE(picker.heading(), QStringLiteral("January 2025"));
        QCOMPARE(picker.month(), 0);
        QVERIFY(!picker.canShowPrevious());
        // Seven days back from 2 January is 26 December, outside the range, so the selection stops
        // at the first day instead of staying put.
        picker.moveDays(-7);
        QCOMPARE(picker.selected(), QDate(2025, 1, 1));
        // Two months on from 1 January is 1 March, past the end, so the selection lands on 10
        // February and the heading follows it.
        picker.moveMonths(2);
        QCOMPARE(picker.selected(), QDate(2025, 2, 10));
        QCOMPARE(picker.heading(), QStringLiteral("February 2025"));
        QVERIFY(!picker.canShowNext());
        // The month is again counted from 0, so this is 11 February, one day too late.
        picker.select(2025, 1, 11);  // past the end
        QCOMPARE(picker.selected(), QDate(2025, 2, 10));
        QVERIFY(!picker.isEnabled(2025, 1, 11));
        picker.select(2025, 1, 3);
        QCOMPARE(picker.selectedText(), QStringLiteral("3/2/2025"));
        // Turning the page changes the month shown and leaves the selection alone: January is on
        // view while 3 February is still the selected day.
        picker.showPrevious();
        QCOMPARE(picker.month(), 0);
        QVERIFY(picker.isSelected(2025, 1, 3));
    }
};

QTEST_MAIN(TestFormInputs)
#include "test_form_inputs.moc"
