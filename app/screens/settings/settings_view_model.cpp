/*
 * Holds an editable copy of the theme settings for the settings screen, along with the preview
 * values derived from it. Changes go through edit(), which stores a value and signals it, while a
 * separate dirty flag records that there is something to save. save() writes the copy through the
 * theme notifier and keeps busy set until the result arrives; on failure the edits and the dirty
 * flag stay.
 */
#include "settings_view_model.h"

#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/theme_settings.h"

#include <cmath>

namespace corvane {

namespace {

QVariantList colours(const QList<QRgb>& list)
{
    QVariantList out;
    for (QRgb rgb : list)
        out.append(QColor::fromRgba(rgb));
    return out;
}

// Undoes the sRGB gamma for one channel in 0 to 1: 0.5 gives about 0.214. Near black the curve is
// a straight line.
double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& color)
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

SettingsViewModel::SettingsViewModel(QObject* parent)
    : SettingsViewModel(AppServices::current(), parent)
{
}

SettingsViewModel::SettingsViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
{
    loadFrom(services.theme);
}

void SettingsViewModel::loadFrom(ThemeSettingsNotifier* theme)
{
    // theme may be null: the defaults are then shown and save() does nothing.
    m_theme = theme;
    const ThemeSettings s = theme ? theme->current() : ThemeSettings{};
    edit(QColor::fromRgba(s.primary), QColor::fromRgba(s.background), s.fontFamily, s.companyName);
    setDirty(false);
    setBusy(false);
}

// Setters pass the current members for what they leave alone; those compare equal and emit
// nothing. The signals go out one by one, so a slot on primaryChanged can still read the old
// background.
void SettingsViewModel::edit(const QColor& primary, const QColor& background, const QString& fontId,
                             const QString& company)
{
    if (primary != m_primary) {
        m_primary = primary;
        emit primaryChanged();
    }
    if (background != m_background) {
        m_background = background;
        emit backgroundChanged();
    }
    if (fontId != m_fontId) {
        m_fontId = fontId;
        emit fontChanged();
    }
    if (company != m_company) {
        m_company = company;
        emit companyChanged();
    }
}

void SettingsViewModel::setDirty(bool dirty)
{
    if (m_dirty == dirty)
        return;
    m_dirty = dirty;
    emit dirtyChanged();
}

void SettingsViewModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void SettingsViewModel::setPrimary(const QColor& color)
{
    edit(color, m_background, m_fontId, m_company);
    setDirty(true);
}

void SettingsViewModel::setBackground(const QColor& color)
{
    edit(m_primary, color, m_fontId, m_company);
    setDirty(true);
}

void SettingsViewModel::setFontId(const QString& id)
{
    edit(m_primary, m_background, id, m_company);
    setDirty(true);
}

void SettingsViewModel::setCompany(const QString& text)
{
    // Typing updates the preview without marking the form dirty; submitCompany() does that.
    edit(m_primary, m_background, m_fontId, text);
}

void SettingsViewModel::submitCompany()
{
    setDirty(true);
}

void SettingsViewModel::resetDefaults()
{
    const ThemeSettings defaults;
    edit(QColor::fromRgba(defaults.primary), QColor::fromRgba(defaults.background), defaults.fontFamily,
         defaults.companyName);
    setDirty(true);
}

void SettingsViewModel::save()
{
    if (m_busy || !m_theme)
        return;
    ThemeSettings settings;
    settings.primary = m_primary.rgba();
    settings.background = m_background.rgba();
    settings.fontFamily = m_fontId;
    const QString name = m_company.trimmed();
    // A name made up of blanks counts as empty and is saved as "Corvane".
    settings.companyName = name.isEmpty() ? QStringLiteral("Corvane") : name;
    // Set before start(), so a result that comes at once is not overwritten by it.
    setBusy(true);
    m_theme->save(settings).withOwner(this).start(
        this,
        [this] {
            setBusy(false);
            setDirty(false);
        },
        [this](std::exception_ptr e) {
            // Keep the edits and let the user try again.
            setBusy(false);
            emit message(QStringLiteral("Error: ") + errorText(e));
        });
}

QVariantList SettingsViewModel::accentSwatches() const
{
    // The qualifier is needed: inside the class the bare name means this method, which would call
    // itself.
    return colours(corvane::accentSwatches());
}

QVariantList SettingsViewModel::backgroundSwatches() const
{
    return colours(corvane::backgroundSwatches());
}

QVariantList SettingsViewModel::fonts() const
{
    QVariantList out;
    for (const FontOption& f : fontOptions())
        out.append(QVariantMap{{QStringLiteral("id"), f.id}, {QStringLiteral("label"), f.label}});
    return out;
}

QString SettingsViewModel::previewCompany() const
{
    return m_company.isEmpty() ? QStringLiteral("Corvane") : m_company;
}

QString SettingsViewModel::previewFamily() const
{
    return AppTheme::previewFamilyFor(m_fontId);
}

QColor SettingsViewModel::previewSidebar() const
{
    return lighten(m_background, 0.04);
}

QColor SettingsViewModel::previewBorder() const
{
    return lighten(m_background, 0.12);
}

QColor SettingsViewModel::previewOnPrimary() const
{
    return readableTextOn(m_primary);
}

QColor SettingsViewModel::checkColorOn(const QColor& color)
{
    // Mid grey, at about 0.21, gets white; pure green, at about 0.72, gets black.
    return relativeLuminance(color) > 0.4 ? QColor(Qt::black) : QColor(Qt::white);
}

QString SettingsViewModel::hex(const QColor& color)
{
    // Masks off the alpha and pads to six digits, so blue is "#0000FF".
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace corvane
