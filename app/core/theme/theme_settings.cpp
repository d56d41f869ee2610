/*
 * Moves the appearance settings between the store and memory and hands the accent and background
 * to AppColors. build and save keep the same order: palette first, then m_value, then changed, so
 * whoever reacts to the signal reads the new settings. Both are coroutines that go on using the
 * notifier and its store after a co_await, so the two have to outlive a running call.
 */
#include "theme_settings.h"

#include "app_colors.h"
#include "session/storage.h"

namespace corvane {

namespace {

constexpr QRgb kOldPrimary = 0xFF4ED8F0;
constexpr QRgb kOldBackground = 0xFF08080A;

// Stored as a 32-bit ARGB integer; tolerate a sign-extended value written by another tool.
std::optional<QRgb> asColor(const std::optional<qint64>& stored)
{
    if (!stored)
        return std::nullopt;
    // The mask keeps the low 32 bits: opaque white stored as 4294967295 or as -1 comes out as
    // 0xFFFFFFFF either way.
    return QRgb(quint64(*stored) & 0xFFFFFFFFu);
}

}  // namespace

const QList<FontOption>& fontOptions()
{
    // Built at the first call and then shared by reference. The id, not the label, is what
    // fontFamilyForId compares and what ThemeSettings holds.
    static const QList<FontOption> options = {
        {QStringLiteral("system"), QStringLiteral("System default")},
        {QStringLiteral("space_grotesk"), QStringLiteral("Space Grotesk")},
        {QStringLiteral("inter"), QStringLiteral("Inter")},
        {QStringLiteral("dm_sans"), QStringLiteral("DM Sans")},
        {QStringLiteral("roboto"), QStringLiteral("Roboto")},
    };
    return options;
}

const QList<QRgb>& accentSwatches()
{
    static const QList<QRgb> swatches = {0xFF4ED8F0, 0xFF6366F1, 0xFF8B5CF6, 0xFFEC4899, 0xFFF59E0B,
                                         0xFF10B981, 0xFFEF4444, 0xFF3B82F6, 0xFFF97316, 0xFFFFFFFF};
    return swatches;
}

const QList<QRgb>& backgroundSwatches()
{
    static const QList<QRgb> swatches = {0xFF08080A, 0xFF0A0A0F, 0xFF080D08, 0xFF0D0808, 0xFF0A0808, 0xFF111111};
    return swatches;
}

QString fontFamilyForId(const QString& id)
{
    // Only Space Grotesk is bundled; the other ids keep the platform's family.
    return id == u"space_grotesk" ? QStringLiteral("Space Grotesk") : QString();
}

ThemeSettingsNotifier::ThemeSettingsNotifier(Storage& storage, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
{
}

ThemeSettings ThemeSettingsNotifier::current() const
{
    return m_value.hasValue() ? m_value.value() : ThemeSettings{};
}

QString ThemeSettingsNotifier::companyName() const
{
    const QString name = current().companyName;
    // An empty name stays empty in ThemeSettings and in the store; only this getter puts the
    // default in its place.
    return name.isEmpty() ? QStringLiteral("Corvane") : name;
}

Task<ThemeSettings> ThemeSettingsNotifier::load()
{
    auto primary = asColor(co_await m_storage.getInt(QString::fromLatin1(kPrimary)));
    auto background = asColor(co_await m_storage.getInt(QString::fromLatin1(kBackground)));
    // Both colours have to match: one of them next to a different partner is kept. A missing key
    // is nullopt and matches neither.
    if (primary == kOldPrimary && background == kOldBackground) {
        co_await m_storage.remove(QString::fromLatin1(kPrimary));
        co_await m_storage.remove(QString::fromLatin1(kBackground));
        // Removing the keys doesn't touch the values already read; without the resets the old pair
        // would still show in this run.
        primary.reset();
        background.reset();
    }
    ThemeSettings settings;
    settings.primary = primary.value_or(ThemeSettings::kDefaultPrimary);
    settings.background = background.value_or(ThemeSettings::kDefaultBackground);
    // A missing key leaves the default from ThemeSettings in place.
    if (auto font = co_await m_storage.getString(QString::fromLatin1(kFont)))
        settings.fontFamily = *font;
    if (auto company = co_await m_storage.getString(QString::fromLatin1(kCompany)))
        settings.companyName = *company;
    co_return settings;
}

Task<> ThemeSettingsNotifier::build()
{
    try {
        ThemeSettings settings = co_await load();
        AppColors::instance().apply(QColor::fromRgba(settings.primary), QColor::fromRgba(settings.background));
        m_value = AsyncValue<ThemeSettings>::data(settings);
    } catch (const std::exception& e) {
        // When load throws, the palette keeps the colours it had, as apply is never reached.
        m_value = AsyncValue<ThemeSettings>::error(QString::fromUtf8(e.what()));
    }
    // Emitted after a failure too, so bindings on loading are read again in both cases.
    emit changed();
}

// Taken by value: the coroutine keeps its own copy while it is suspended, whatever the caller does
// with the original.
Task<> ThemeSettingsNotifier::save(ThemeSettings settings)
{
    // If a write throws, the steps after it don't run: the palette and the published value stay as
    // they were, but keys already written keep their new content.
    co_await m_storage.setInt(QString::fromLatin1(kPrimary), qint64(settings.primary));
    co_await m_storage.setInt(QString::fromLatin1(kBackground), qint64(settings.background));
    co_await m_storage.setString(QString::fromLatin1(kFont), settings.fontFamily);
    co_await m_storage.setString(QString::fromLatin1(kCompany), settings.companyName);
    AppColors::instance().apply(QColor::fromRgba(settings.primary), QColor::fromRgba(settings.background),
                                AppColors::Transition::Animated);
    m_value = AsyncValue<ThemeSettings>::data(settings);
    emit changed();
}

}  // namespace corvane
