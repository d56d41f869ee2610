/*
 * Checks the colour arithmetic and the application palette against exact ARGB values. Lightness
 * shifts, text contrast and the status and priority lookups are plain functions tested through
 * tables. The palette tests instead work on the one shared AppColors instance: they apply a
 * primary and a background colour, then read the colours derived from them and count the change
 * signals. Because that instance outlives each test, it is reset before every one, and the
 * animated case also needs a running event loop.
 */
#include "theme/app_colors.h"

#include <QtTest>

using namespace corvane;

namespace {
// fromRgba() keeps the alpha byte, while constructing a QColor directly from a QRgb ignores it and
// gives an opaque colour.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
}  // namespace

class TestColors : public QObject {
    Q_OBJECT

private slots:
    void init() { AppColors::instance().reset(); }

    // The amount is added to the HSL lightness, on a scale from 0 to 1, and the result is clamped.
    // Pure red has lightness 0.5; adding 0.25 gives 0.75, which lifts green and blue to half,
    // 0x80. Alpha is left as it was.
    void lightnessShift_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<double>("amount");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("red lighter") << 0xFFFF0000u << 0.25 << 0xFFFF8080u;
        QTest::newRow("red darker keeps opacity") << 0x80FF0000u << -0.25 << 0x80800000u;
        QTest::newRow("black to mid grey") << 0xFF000000u << 0.5 << 0xFF808080u;
        QTest::newRow("white darker") << 0xFFFFFFFFu << -0.25 << 0xFFBFBFBFu;
        QTest::newRow("clamped at white") << 0xFFFFFFFFu << 0.3 << 0xFFFFFFFFu;
        QTest::newRow("clamped at black") << 0xFF101010u << -0.5 << 0xFF000000u;
        // Lightness is (8 + 10) / 2 / 255, about 0.035, and becomes 0.155. The saturation of about
        // 0.11 is kept, so the channels spread to 35 and 44, which is 0x23 and 0x2C.
        QTest::newRow("near-black blue") << 0xFF08080Au << 0.12 << 0xFF23232Cu;
    }
    void lightnessShift()
    {
        QFETCH(quint32, color);
        QFETCH(double, amount);
        QFETCH(quint32, expected);
        // The sign in the table only selects the function; both take a positive amount, so -0.25
        // becomes darken(color, 0.25).
        const QColor out = amount >= 0 ? lighten(argb(color), amount) : darken(argb(color), -amount);
        QCOMPARE(out.rgba(), QRgb(expected));
    }

    void readableText_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("white") << 0xFFFFFFFFu << 0xFF0B0F14u;
        QTest::newRow("dark blue") << 0xFF1E3A8Au << 0xFFFFFFFFu;
        QTest::newRow("cyan") << 0xFF4ED8F0u << 0xFF0B0F14u;
        // This row and the next enclose the threshold: 140 / 255 is 0.549 and gets white text, 141
        // / 255 is 0.553 and gets dark text. The channel values are used as they are, without
        // converting them to linear light.
        QTest::newRow("grey just under 0.55") << 0xFF8C8C8Cu << 0xFFFFFFFFu;
        QTest::newRow("grey just over 0.55") << 0xFF8D8D8Du << 0xFF0B0F14u;
    }
    void readableText()
    {
        QFETCH(quint32, color);
        QFETCH(quint32, expected);
        QCOMPARE(readableTextOn(argb(color)).rgba(), QRgb(expected));
    }

    void applyOnBlackKeepsDefaultSurfaces()
    {
        auto& c = AppColors::instance();
        c.apply(argb(0xFF08080A), argb(0xFF08080A));  // move away from the defaults first
        // Attached after the first apply, so it counts only the second. An instant apply announces
        // all its changes in one signal.
        QSignalSpy changed(&c, &AppColors::changed);
        c.apply(argb(0xFFFFFFFF), argb(0xFF000000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c.primary().rgba(), 0xFFFFFFFFu);
        QCOMPARE(c.borderFocus().rgba(), 0xFFFFFFFFu);
        QCOMPARE(c.primaryLight().rgba(), 0xFFFFFFFFu);
        QCOMPARE(c.onPrimary().rgba(), 0xFF0B0F14u);
        QCOMPARE(c.background().rgba(), 0xFF000000u);
        // Opaque black selects a fixed set of surfaces. Deriving them would give a neutral grey
        // instead: black lightened by 0.04 is 0xFF0A0A0A, not this bluish tone.
        QCOMPARE(c.surface().rgba(), 0xFF0B0F14u);
        QCOMPARE(c.surfaceAlt().rgba(), 0xFF05070Au);
        QCOMPARE(c.surfaceHover().rgba(), 0xFF12171Du);
        QCOMPARE(c.inputFill().rgba(), 0xFF14181Eu);
        // On black the borders are translucent white, about 10% here and 6% for the subtle one. On
        // other backgrounds they are opaque colours derived from the background.
        QCOMPARE(c.border().rgba(), 0x1AFFFFFFu);
        QCOMPARE(c.borderSubtle().rgba(), 0x0FFFFFFFu);
    }

    void applyDerivesSurfacesFromAnyOtherBackground()
    {
        auto& c = AppColors::instance();
        c.apply(argb(0xFF1E3A8A), argb(0xFF08080A));
        QCOMPARE(c.onPrimary().rgba(), 0xFFFFFFFFu);
        QCOMPARE(c.primaryLight().rgba(), 0xFF2C54C9u);
        QCOMPARE(c.background().rgba(), 0xFF08080Au);
        // A lightness shift of 0.04 takes the background from about 0.035 to 0.075, which gives
        // channels 17 and 21, or 0x11 and 0x15. The border further down equals the 0.12 row of the
        // lightness table.
        QCOMPARE(c.surface().rgba(), 0xFF111115u);
        QCOMPARE(c.surfaceAlt().rgba(), 0xFF050506u);
        QCOMPARE(c.surfaceHover().rgba(), 0xFF1A1A21u);
        QCOMPARE(c.inputFill().rgba(), 0xFF16161Bu);
        QCOMPARE(c.border().rgba(), 0xFF23232Cu);
        QCOMPARE(c.borderSubtle().rgba(), 0xFF1C1C24u);
    }

    void paletteMixIsLinearPerChannel()
    {
        const auto from = AppColors::Palette::from(argb(0xFF000000), argb(0xFF000000));
        // The channels are 200, 100 and 60, so halfway from black they must be 100, 50 and 30. The
        // background's alpha goes from 255 to 128; the middle, 191.5, rounds to 192.
        const auto to = AppColors::Palette::from(argb(0xFFC8643C), argb(0x80FFFFFF));
        QCOMPARE(AppColors::Palette::mix(from, to, 0).primary.rgba(), from.primary.rgba());
        QCOMPARE(AppColors::Palette::mix(from, to, 1).primary.rgba(), to.primary.rgba());
        const auto half = AppColors::Palette::mix(from, to, 0.5);
        QCOMPARE(half.primary.red(), 100);
        QCOMPARE(half.primary.green(), 50);
        QCOMPARE(half.primary.blue(), 30);
        QCOMPARE(half.background.alpha(), 192);
        // out-of-range progress stays on the ends
        QCOMPARE(AppColors::Palette::mix(from, to, 1.5).surface.rgba(), to.surface.rgba());
    }

    void animatedApplyMovesThroughTheMixToTheNewPalette()
    {
        auto& c = AppColors::instance();
        c.apply(argb(0xFF000000), argb(0xFF000000));
        QSignalSpy changed(&c, &AppColors::changed);
        c.apply(argb(0xFFFFFFFF), argb(0xFF08080A), AppColors::Transition::Animated);
        // Read before the event loop has run, so the animation has had no chance to take a step
        // and the old colour must still be there.
        QCOMPARE(c.primary().rgba(), 0xFF000000u);  // nothing jumps
        QTRY_COMPARE(c.primary().rgba(), 0xFFFFFFFFu);
        QCOMPARE(c.surface().rgba(), AppColors::Palette::from(argb(0xFFFFFFFF), argb(0xFF08080A)).surface.rgba());
        QVERIFY(changed.count() >= 2);  // steps in between, not one switch
        // an instant apply ends a running transition where it asks
        c.apply(argb(0xFF3B82F6), argb(0xFF000000), AppColors::Transition::Animated);
        c.apply(argb(0xFF10B981), argb(0xFF000000));
        // No event loop turn lies between the two calls, so this value comes from the instant
        // apply itself and not from a finished animation.
        QCOMPARE(c.primary().rgba(), 0xFF10B981u);
    }

    // The check for the default background includes alpha. Black with alpha 0 is therefore treated
    // like any other colour and its surface is derived by lightening, which keeps it transparent.
    void transparentBlackIsNotTheDefaultBackground()
    {
        auto& c = AppColors::instance();
        c.apply(argb(0xFFFFFFFF), argb(0x00000000));
        QCOMPARE(c.surface().rgba(), lighten(argb(0x00000000), 0.04).rgba());
        QVERIFY(c.surface().rgba() != 0xFF0B0F14u);
    }

    // Status names must match exactly, including upper case. Anything else, even an empty text,
    // gets the grey and the icon of CLOSED, while its label is still made from its own text.
    // Underscores are shown as spaces, as in "IN PROGRESS".
    void status_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("open") << "OPEN" << quint32(AppColors::kBlue) << QString("radioButtonUnchecked") << "OPEN";
        QTest::newRow("in progress") << "IN_PROGRESS" << quint32(AppColors::kAmber) << QString("timelapse") << "IN PROGRESS";
        QTest::newRow("resolved") << "RESOLVED" << quint32(AppColors::kGreen) << QString("checkCircle") << "RESOLVED";
        QTest::newRow("closed") << "CLOSED" << quint32(AppColors::kGrey) << QString("block") << "CLOSED";
        QTest::newRow("lower case is unknown") << "open" << quint32(AppColors::kGrey) << QString("block") << "open";
        QTest::newRow("empty") << "" << quint32(AppColors::kGrey) << QString("block") << "";
    }
    void status()
    {
        QFETCH(QString, status);
        QFETCH(quint32, color);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QCOMPARE(AppColors::statusColor(status).rgba(), QRgb(color));
        QCOMPARE(AppColors::statusIcon(status), icon);  // a key of the Icons registry
        QCOMPARE(AppColors::statusLabel(status), label);
    }

    // An unknown priority looks like MEDIUM, so a new or misspelt value still gets a colour and an
    // icon. Letter case matters here too: "high" is not HIGH.
    void priority_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("low") << "LOW" << quint32(AppColors::kGreen) << QString("keyboardDoubleArrowDown");
        QTest::newRow("high") << "HIGH" << quint32(AppColors::kRed) << QString("keyboardDoubleArrowUp");
        QTest::newRow("medium") << "MEDIUM" << quint32(AppColors::kAmber) << QString("dragHandle");
        QTest::newRow("unknown") << "URGENT" << quint32(AppColors::kAmber) << QString("dragHandle");
        QTest::newRow("lower case") << "high" << quint32(AppColors::kAmber) << QString("dragHandle");
    }
    void priority()
    {
        QFETCH(QString, priority);
        QFETCH(quint32, color);
        QFETCH(QString, icon);
        QCOMPARE(AppColors::priorityColor(priority).rgba(), QRgb(color));
        QCOMPARE(AppColors::priorityIcon(priority), icon);
    }
};

// QColor works without a QGuiApplication, and the animated test needs only the event loop, so no
// display is required.
QTEST_GUILESS_MAIN(TestColors)
#include "test_colors.moc"
