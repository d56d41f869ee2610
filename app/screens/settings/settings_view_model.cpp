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

double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& color)
{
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
    m_theme = theme;
    const ThemeSettings s = theme ? theme->current() : ThemeSettings{};
    m_primary = QColor::fromRgba(s.primary);
    m_background = QColor::fromRgba(s.background);
    m_fontId = s.fontFamily;
    m_company = s.companyName;
    m_dirty = m_busy = false;
    emit changed();
}

void SettingsViewModel::markDirty()
{
    m_dirty = true;
    emit changed();
}

void SettingsViewModel::setPrimary(const QColor& color)
{
    m_primary = color;
    markDirty();
}

void SettingsViewModel::setBackground(const QColor& color)
{
    m_background = color;
    markDirty();
}

void SettingsViewModel::setFontId(const QString& id)
{
    m_fontId = id;
    markDirty();
}

void SettingsViewModel::setCompany(const QString& text)
{
    if (m_company == text)
        return;
    m_company = text;
    emit changed();
}

void SettingsViewModel::submitCompany()
{
    markDirty();
}

void SettingsViewModel::resetDefaults()
{
    const ThemeSettings defaults;
    m_primary = QColor::fromRgba(defaults.primary);
    m_background = QColor::fromRgba(defaults.background);
    m_fontId = defaults.fontFamily;
    m_company = defaults.companyName;
    markDirty();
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
    settings.companyName = name.isEmpty() ? QStringLiteral("Corvane") : name;
    m_busy = true;
    emit changed();
    m_theme->save(settings).withOwner(this).start(
        this,
        [this] {
            m_busy = m_dirty = false;
            emit changed();
        },
        [this](std::exception_ptr e) {
            // Keep the edits and let the user try again.
            m_busy = false;
            emit changed();
            emit message(QStringLiteral("Error: ") + errorText(e));
        });
}

QVariantList SettingsViewModel::accentSwatches() const
{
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
    return relativeLuminance(color) > 0.4 ? QColor(Qt::black) : QColor(Qt::white);
}

QString SettingsViewModel::hex(const QColor& color)
{
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace corvane
