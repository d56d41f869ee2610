/*
 * Drives the settings view model against a real store and theme notifier in a temporary folder, so
 * a save can be followed from the edit to the stored value. init() seeds the store, lets the
 * notifier load it and only then builds the view model on top. Edits stay in the view model until
 * save() passes them on, and the tests compare the three places to see how far a change has got.
 * The checks for swatches and the colour picker need none of this and work on static functions or
 * a local model. AppColors is shared by the whole process, which is why it is reset before each
 * test.
 */
#include "theme/app_colors.h"
#include "async/await.h"
#include "controls/color_picker_model.h"
#include "notify_recorder.h"
#include "screens/settings/settings_view_model.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "theme/theme_settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

// The members are declared in order of dependence: the view model points to the notifier, which
// refers to the store, which works in the folder.
class TestSettingsViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<ThemeSettingsNotifier> theme;
    std::unique_ptr<SettingsViewModel> vm;

    // Asks the store instead of the view model, and runs the event loop until the asynchronous
    // read has finished.
    std::optional<QString> storedString(const char* key) { return runUntilDone(storage->getString(QString::fromLatin1(key))); }
    void saveAndWait()
    {
        // Records that busy was on at some moment. Polling could miss a short save, and checking
        // only that busy is off at the end would also pass if save() did nothing.
        bool sawBusy = false;
        auto c = connect(vm.get(), &SettingsViewModel::busyChanged, this, [&] { sawBusy |= vm->busy(); });
        vm->save();
        QTRY_VERIFY(!vm->busy());
        disconnect(c);
        QVERIFY(sawBusy);
    }

private slots:
    // Seeding comes before build(), which loads the stored values, and the view model comes last
    // because it opens with what the notifier holds. The accent and the company are seeded with
    // values other than the defaults, while background and font are left to them.
    void init()
    {
        AppColors::instance().reset();
        dir = std::make_unique<QTemporaryDir>();
        storage = std::make_unique<Storage>(dir->path(), std::make_unique<FileSecretStore>(dir->filePath("token")));
        // The colour is stored as an unsigned ARGB number. 0xFF6366F1 is 4284704497, too large for
        // a signed 32-bit integer, so the tests read it back as qint64.
        runUntilDone(storage->setInt("ts_primary", 0xFF6366F1));
        runUntilDone(storage->setString("ts_company", "Acme"));
        theme = std::make_unique<ThemeSettingsNotifier>(*storage);
        runUntilDone(theme->build());
        vm = std::make_unique<SettingsViewModel>(AppServices{.theme = theme.get()});
    }
    // Users go before what they use. The folder stays until the next init() replaces it, when
    // nothing has it open any more.
    void cleanup()
    {
        vm.reset();
        theme.reset();
        storage.reset();
    }

    void opensWithTheCurrentSettings()
    {
        // Accent and company come from the seeded store, background and font from the defaults.
        QCOMPARE(vm->primary().rgba(), 0xFF6366F1u);
        QCOMPARE(vm->background().rgba(), 0xFF000000u);
        QCOMPARE(vm->fontId(), QStringLiteral("space_grotesk"));
        QCOMPARE(vm->company(), QStringLiteral("Acme"));
        QVERIFY(!vm->dirty());
        QVERIFY(!vm->busy());
    }

    // Typing moves only the preview; submitCompany(), the Return key, is what turns the text into
    // an unsaved change.
    void typingAloneIsNotAChangeButReturnIs()
    {
        vm->setCompany("Acme Srl");
        QVERIFY(!vm->dirty());
        QCOMPARE(vm->previewCompany(), QStringLiteral("Acme Srl"));
        vm->submitCompany();
        QVERIFY(vm->dirty());
    }

    void choicesMarkDirty()
    {
        vm->setPrimary(QColor::fromRgba(0xFF10B981));
        QVERIFY(vm->dirty());
        QVERIFY(SettingsViewModel::sameColor(vm->primary(), QColor::fromRgba(0xFF10B981)));
        // The same red, green and blue with opacity 0x80 instead of 0xFF count as a different
        // colour, so alpha takes part in the comparison.
        QVERIFY(!SettingsViewModel::sameColor(vm->primary(), QColor::fromRgba(0x8010B981)));
    }

    // Each edit announces its own value with the preview drawn from it, and nothing else.
    void changeSignals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("fired");
        // The lists are compared element by element, so their order counts: the names are
        // alphabetical and each appears once, even busyChanged, although busy goes on and off
        // during a save.
        QTest::newRow("accent") << "primary" << QStringList{"dirtyChanged", "primaryChanged"};
        QTest::newRow("background") << "background" << QStringList{"backgroundChanged", "dirtyChanged"};
        QTest::newRow("font") << "font" << QStringList{"dirtyChanged", "fontChanged"};
        QTest::newRow("typing the name") << "company" << QStringList{"companyChanged"};
        // No text was typed before this, so Return marks the settings dirty even when the name is
        // the same.
        QTest::newRow("Return in the name") << "submit" << QStringList{"dirtyChanged"};
        // Only the accent and the name differ from the defaults here.
        QTest::newRow("defaults") << "defaults" << QStringList{"companyChanged", "dirtyChanged", "primaryChanged"};
        QTest::newRow("save") << "save" << QStringList{"busyChanged", "dirtyChanged"};
    }
    void changeSignals()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, fired);
        // A save can only announce dirtyChanged if there was something to save. The edit is made
        // before the recorder is attached, so its own signal is not counted.
        if (action == u"save")
            vm->submitCompany();
        NotifyRecorder recorder(vm.get());
        if (action == u"primary")
            vm->setPrimary(QColor::fromRgba(0xFF10B981));
        else if (action == u"background")
            vm->setBackground(QColor::fromRgba(0xFF08080A));
        else if (action == u"font")
            vm->setFontId("inter");
        else if (action == u"company")
            vm->setCompany("Acme Srl");
        else if (action == u"submit")
            vm->submitCompany();
        else if (action == u"defaults")
            vm->resetDefaults();
        else if (action == u"save")
            saveAndWait();
        QCOMPARE(recorder.fired(), fired);
        QCOMPARE(recorder.silentChanges(), QStringList());
    }

    // Blanks at the ends are cut on saving, and a name with nothing left becomes the default:
    // three blanks give an empty text and then "Corvane". The store and the notifier must both end
    // up with the cleaned name.
    void companyNameOnSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "" << "Corvane";
        QTest::newRow("blank") << "   " << "Corvane";
        QTest::newRow("trimmed") << "  Rossi IT  " << "Rossi IT";
    }
    void companyNameOnSave()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        vm->setCompany(typed);
        vm->submitCompany();
        saveAndWait();
        QCOMPARE(storedString("ts_company"), std::optional<QString>(stored));
        QCOMPARE(theme->companyName(), stored);
        QVERIFY(!vm->dirty());
    }

    // The choice is kept under its id, but the notifier gives an empty family name for it, so no
    // particular font is asked for.
    void interIsStoredAndLeavesThePlatformFamily()
    {
        vm->setFontId("inter");
        saveAndWait();
        QCOMPARE(storedString("ts_font"), std::optional<QString>("inter"));
        QCOMPARE(theme->fontFamily(), QString());
    }

    void resetDefaultsStoresNothingUntilSaved()
    {
        // Moves the font off its default first, so that the reset has something to undo there too.
        vm->setFontId("roboto");
        vm->resetDefaults();
        QVERIFY(vm->dirty());
        QCOMPARE(vm->primary().rgba(), 0xFFFFFFFFu);
        QCOMPARE(vm->background().rgba(), 0xFF000000u);
        QCOMPARE(vm->fontId(), QStringLiteral("space_grotesk"));
        QCOMPARE(vm->company(), QStringLiteral("Corvane"));
        // Still the seeded accent: the reset has touched only the view model.
        QCOMPARE(runUntilDone(storage->getInt("ts_primary")), std::optional<qint64>(0xFF6366F1));
        saveAndWait();
        // White is 4294967295 here. Stored as a signed 32-bit value it would come back as -1 and
        // the comparison would fail.
        QCOMPARE(runUntilDone(storage->getInt("ts_primary")), std::optional<qint64>(0xFFFFFFFF));
        QTRY_COMPARE(AppColors::instance().primary().rgba(), 0xFFFFFFFFu);  // after the fade
    }

    // A failed save must end the busy state, report once, and leave the edits dirty so that the
    // user can try again. The notifier keeps the old accent, so the application does not show a
    // colour that was not stored.
    void storeFailureIsShownAndKeepsTheEdits()
    {
        // The settings file cannot be written when a folder sits in its place.
        QVERIFY(QFile::remove(storage->settingsPath()));
        QVERIFY(QDir().mkpath(storage->settingsPath()));
        QSignalSpy message(vm.get(), &SettingsViewModel::message);
        vm->setPrimary(QColor::fromRgba(0xFFEF4444));
        saveAndWait();
        QCOMPARE(message.count(), 1);
        QVERIFY(message.first().first().toString().startsWith("Error: "));
        QVERIFY(vm->dirty());
        QCOMPARE(vm->primary().rgba(), 0xFFEF4444u);
        QCOMPARE(theme->primary().rgba(), 0xFF6366F1u);  // nothing half-applied
    }

    // The mark is black on light swatches and white on dark ones. Amber and green are the closest
    // pair: with the common weights 0.299, 0.587 and 0.114 for red, green and blue, amber comes to
    // about 167 and green to about 128, so the switch falls between them.
    void swatchCheckMark_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<quint32>("check");
        QTest::newRow("white") << 0xFFFFFFFFu << 0xFF000000u;
        QTest::newRow("cyan") << 0xFF4ED8F0u << 0xFF000000u;
        QTest::newRow("amber") << 0xFFF59E0Bu << 0xFF000000u;
        QTest::newRow("green") << 0xFF10B981u << 0xFFFFFFFFu;
        QTest::newRow("indigo") << 0xFF6366F1u << 0xFFFFFFFFu;
        QTest::newRow("near black") << 0xFF08080Au << 0xFFFFFFFFu;
    }
    void swatchCheckMark()
    {
        QFETCH(quint32, colour);
        QFETCH(quint32, check);
        QCOMPARE(SettingsViewModel::checkColorOn(QColor::fromRgba(colour)).rgba(), QRgb(check));
    }

    void previewValues()
    {
        QCOMPARE(SettingsViewModel::hex(QColor::fromRgba(0xFF4ed8f0)), QStringLiteral("#4ED8F0"));
        QCOMPARE(SettingsViewModel::hex(QColor::fromRgba(0xFF000000)), QStringLiteral("#000000"));
        vm->setBackground(QColor::fromRgba(0xFF08080A));
        // Sidebar and border are derived from the background, each a step lighter: the red channel
        // goes from 08 to 11 to 23.
        QCOMPARE(vm->previewSidebar().rgba(), 0xFF111115u);
        QCOMPARE(vm->previewBorder().rgba(), 0xFF23232Cu);
        vm->setFontId("dm_sans");
        // The family is the id with the underscore turned into a blank. The lower case does no
        // harm, since Qt ignores case in family names.
        QCOMPARE(vm->previewFamily(), QStringLiteral("dm sans"));
        vm->setCompany("");
        QCOMPARE(vm->previewCompany(), QStringLiteral("Corvane"));
    }

    // Accepts six hex digits, with or without the hash and with blanks around them, and gives them
    // back in upper case with a hash.
    void pickerHex_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hex");  // empty: refused
        QTest::newRow("with hash, lower case") << "#4ed8f0" << "#4ED8F0";
        QTest::newRow("without hash") << "6366F1" << "#6366F1";
        QTest::newRow("blanks around") << " #EC4899 " << "#EC4899";
        QTest::newRow("black") << "#000000" << "#000000";
        // QColor itself would take this as #AABBCC, so the picker needs a stricter check of its
        // own.
        QTest::newRow("short form") << "#ABC" << "";
        QTest::newRow("not hex") << "#GGGGGG" << "";
        // QColor reads eight digits with the opacity first, so 4E would become the alpha and the
        // colour would shift.
        QTest::newRow("with opacity") << "#4ED8F0FF" << "";
        QTest::newRow("empty") << "" << "";
    }
    void pickerHex()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hex);
        ColorPickerModel picker;
        // A known starting colour, so that a refused text can be seen to leave it as it was.
        picker.setColor(QColor::fromRgba(0xFF10B981));
        QCOMPARE(picker.setHex(typed), !hex.isEmpty());
        QCOMPARE(picker.hex(), hex.isEmpty() ? QStringLiteral("#10B981") : hex);
        QCOMPARE(picker.color().alpha(), 255);
    }

    // Grey has no hue of its own; taking it over from the colour would throw the hue slider back.
    // The blue here has a hue of about 217 degrees, which must survive the grey. Saturation and
    // value are clamped to the range 0 to 1.
    void pickerKeepsHueThroughGrey()
    {
        ColorPickerModel picker;
        picker.setColor(QColor::fromRgba(0xFF3B82F6));
        const qreal hue = picker.hue();
        picker.setHex("#808080");
        QCOMPARE(picker.hue(), hue);
        picker.setSaturation(2);
        picker.setValue(-1);
        QCOMPARE(picker.saturation(), 1.0);
        QCOMPARE(picker.value(), 0.0);
    }
};

QTEST_MAIN(TestSettingsViewModel)
#include "test_settings_view_model.moc"
