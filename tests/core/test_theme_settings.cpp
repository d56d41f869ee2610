/*
 * Checks how theme settings travel between Storage, ThemeSettingsNotifier and the shared AppColors
 * palette. Tests seed or read the stored keys directly, run build() or save() to completion with
 * runUntilDone(), then inspect the notifier, the store and the palette. AppColors is a single
 * instance that outlives a test, so init() resets it and also creates a new Storage in a new
 * temporary directory.
 */
#include "theme/app_colors.h"
#include "async/await.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "theme/theme_settings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {
const QString kPrimary = QStringLiteral("ts_primary");
const QString kBackground = QStringLiteral("ts_background");
const QString kFont = QStringLiteral("ts_font");
const QString kCompany = QStringLiteral("ts_company");
}  // namespace

class TestThemeSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir so that, when the fixture is destroyed, the storage goes before the
    // directory it works in is removed.
    std::unique_ptr<Storage> storage;

    std::optional<qint64> stored(const QString& key) { return runUntilDone(storage->getInt(key)); }
    // Loads the settings through a new notifier on the same storage, which is what a fresh start
    // would see.
    ThemeSettings built()
    {
        ThemeSettingsNotifier notifier(*storage);
        runUntilDone(notifier.build());
        // On failure QVERIFY executes a plain return, which a function returning ThemeSettings
        // does not allow, so it is wrapped in a lambda. The failure is recorded but built() still
        // carries on.
        [&] { QVERIFY(notifier.value().hasValue()); }();
        return notifier.current();
    }

private slots:
    void init()
    {
        AppColors::instance().reset();
        dir = std::make_unique<QTemporaryDir>();
        storage = std::make_unique<Storage>(dir->path(), std::make_unique<FileSecretStore>(dir->filePath("token")));
    }

    void emptyStoreGivesDefaults()
    {
        const ThemeSettings s = built();
        QCOMPARE(s, ThemeSettings{});
        // The literals repeat the defaults so that a change to ThemeSettings itself is noticed,
        // which the comparison with a default-constructed value would miss.
        QCOMPARE(s.primary, 0xFFFFFFFFu);
        QCOMPARE(s.background, 0xFF000000u);
        QCOMPARE(s.fontFamily, QStringLiteral("space_grotesk"));
        QCOMPARE(s.companyName, QStringLiteral("Corvane"));
    }

    // The old default pair is forgotten; the old accent with a chosen background is a choice.
    void migration_data()
    {
        // Colours are held as unsigned 32-bit values in a 64-bit integer, so a real one in these
        // rows is positive and cannot be mistaken for -1.
        QTest::addColumn<qint64>("primary");  // -1: not stored
        QTest::addColumn<qint64>("background");
        QTest::addColumn<bool>("removed");
        QTest::newRow("old pair") << qint64(0xFF4ED8F0) << qint64(0xFF08080A) << true;
        QTest::newRow("old accent, other background") << qint64(0xFF4ED8F0) << qint64(0xFF111111) << false;
        QTest::newRow("old accent alone") << qint64(0xFF4ED8F0) << qint64(-1) << false;
        QTest::newRow("old background alone") << qint64(-1) << qint64(0xFF08080A) << false;
        QTest::newRow("other accent, old background") << qint64(0xFF6366F1) << qint64(0xFF08080A) << false;
    }
    // Only the exact old pair is erased, and then both keys go. With the old accent alone,
    // 0xFF4ED8F0 stays stored and in use while the background takes its default, 0xFF000000.
    void migration()
    {
        QFETCH(qint64, primary);
        QFETCH(qint64, background);
        QFETCH(bool, removed);
        if (primary >= 0)
            runUntilDone(storage->setInt(kPrimary, primary));
        if (background >= 0)
            runUntilDone(storage->setInt(kBackground, background));

        const ThemeSettings s = built();
        if (removed) {
            QVERIFY(!stored(kPrimary));
            QVERIFY(!stored(kBackground));
            QCOMPARE(s.primary, 0xFFFFFFFFu);
            QCOMPARE(s.background, 0xFF000000u);
        } else {
            QCOMPARE(stored(kPrimary), primary >= 0 ? std::optional<qint64>(primary) : std::nullopt);
            QCOMPARE(stored(kBackground), background >= 0 ? std::optional<qint64>(background) : std::nullopt);
            QCOMPARE(s.primary, primary >= 0 ? QRgb(primary) : 0xFFFFFFFFu);
            QCOMPARE(s.background, background >= 0 ? QRgb(background) : 0xFF000000u);
        }
    }

    void buildAppliesThePaletteBeforePublishing()
    {
        runUntilDone(storage->setInt(kPrimary, 0xFF10B981));
        runUntilDone(storage->setInt(kBackground, 0xFF111111));
        runUntilDone(storage->setString(kFont, "inter"));
        runUntilDone(storage->setString(kCompany, "Acme Srl"));
        ThemeSettingsNotifier notifier(*storage);
        // Captures the palette at the moment of the signal. It would stay 0 if nothing were
        // published, and would hold the earlier colour if the palette were updated after the
        // signal.
        QRgb primaryWhenPublished = 0;
        connect(&notifier, &ThemeSettingsNotifier::changed, this,
                [&] { primaryWhenPublished = AppColors::instance().primary().rgba(); });
        QVERIFY(notifier.loading());
        runUntilDone(notifier.build());
        QVERIFY(!notifier.loading());
        QCOMPARE(primaryWhenPublished, 0xFF10B981u);
        QCOMPARE(AppColors::instance().background().rgba(), 0xFF111111u);
        QCOMPARE(notifier.fontId(), QStringLiteral("inter"));
        QCOMPARE(notifier.fontFamily(), QString());  // Inter is not bundled: platform default
        QCOMPARE(notifier.companyName(), QStringLiteral("Acme Srl"));
    }

    void colourWrittenAsSignedIntegerIsRead()
    {
        // 0xFF3B82F6 as a signed 32-bit number is -12877066, and that is what gets stored. Its low
        // 32 bits are still the colour, so reading must keep them and not reject the negative
        // value.
        runUntilDone(storage->setInt(kPrimary, qint64(qint32(0xFF3B82F6))));  // negative as 32-bit
        QCOMPARE(built().primary, 0xFF3B82F6u);
    }

    void saveWritesEveryKeyAppliesAndPublishes()
    {
        ThemeSettingsNotifier notifier(*storage);
        runUntilDone(notifier.build());
        // Created after build() so that the count covers the save alone.
        QSignalSpy changed(&notifier, &ThemeSettingsNotifier::changed);
        const ThemeSettings chosen{0xFFEC4899, 0xFF0D0808, QStringLiteral("dm_sans"), QStringLiteral("Rossi IT")};
        runUntilDone(notifier.save(chosen));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(notifier.current(), chosen);
        QCOMPARE(stored(kPrimary), std::optional<qint64>(0xFFEC4899));
        QCOMPARE(stored(kBackground), std::optional<qint64>(0xFF0D0808));
        QCOMPARE(runUntilDone(storage->getString(kFont)), std::optional<QString>("dm_sans"));
        QCOMPARE(runUntilDone(storage->getString(kCompany)), std::optional<QString>("Rossi IT"));
        // A saved choice fades in rather than jumping.
        QVERIFY(AppColors::instance().primary().rgba() != 0xFFEC4899u);
        // The palette reaches the new colour through an animation driven by the event loop, hence
        // the polling. The surface is compared only after that, as it is derived from the
        // background, which changes too.
        QTRY_COMPARE(AppColors::instance().primary().rgba(), 0xFFEC4899u);
        QCOMPARE(AppColors::instance().surface().rgba(), lighten(QColor::fromRgba(0xFF0D0808), 0.04).rgba());

        // and a new start reads the same back
        QCOMPARE(built(), chosen);
    }

    void fontIds()
    {
        QCOMPARE(fontFamilyForId("space_grotesk"), QStringLiteral("Space Grotesk"));
        // Known fonts that are not bundled, an unknown id and an empty id all give an empty
        // family, so callers cannot tell these cases apart by the result.
        for (const char* id : {"system", "inter", "dm_sans", "roboto", "comic_sans", ""})
            QCOMPARE(fontFamilyForId(QString::fromLatin1(id)), QString());
        QStringList ids;
        for (const FontOption& f : fontOptions())
            ids << f.id;
        // The list comparison fixes the order of the options as well as their ids.
        QCOMPARE(ids, (QStringList{"system", "space_grotesk", "inter", "dm_sans", "roboto"}));
    }
};

QTEST_GUILESS_MAIN(TestThemeSettings)
#include "test_theme_settings.moc"
