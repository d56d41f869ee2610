#include "app_colors.h"


#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

struct Hsl {
    double h = 0;  // degrees
    double s = 0;
    double l = 0;
};

Hsl toHsl(const QColor& c)
{
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double delta = mx - mn;
    Hsl out;
    out.l = (mx + mn) / 2;
    if (delta == 0)
        return out;
    if (mx == r)
        out.h = 60 * std::fmod((g - b) / delta, 6);
    else if (mx == g)
        out.h = 60 * ((b - r) / delta + 2);
    else
        out.h = 60 * ((r - g) / delta + 4);
    if (out.h < 0)
        out.h += 360;
    out.s = delta / (1 - std::abs(2 * out.l - 1));
    return out;
}

QColor fromHsl(const Hsl& hsl, int alpha)
{
    const double chroma = (1 - std::abs(2 * hsl.l - 1)) * hsl.s;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.h / 60, 2) - 1));
    const double m = hsl.l - chroma / 2;
    double r = 0, g = 0, b = 0;
    if (hsl.h < 60) { r = chroma; g = x; }
    else if (hsl.h < 120) { r = x; g = chroma; }
    else if (hsl.h < 180) { g = chroma; b = x; }
    else if (hsl.h < 240) { g = x; b = chroma; }
    else if (hsl.h < 300) { r = x; b = chroma; }
    else { r = chroma; b = x; }
    auto channel = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    return QColor(channel(r), channel(g), channel(b), alpha);
}

QColor shiftLightness(const QColor& color, double amount)
{
    Hsl hsl = toHsl(color);
    hsl.l = std::clamp(hsl.l + amount, 0.0, 1.0);
    return fromHsl(hsl, color.alpha());
}

}  // namespace

QColor lighten(const QColor& color, double amount)
{
    return shiftLightness(color, amount);
}

QColor darken(const QColor& color, double amount)
{
    return shiftLightness(color, -amount);
}

QColor readableTextOn(const QColor& color)
{
    const double luminance = 0.299 * color.redF() + 0.587 * color.greenF() + 0.114 * color.blueF();
    return luminance > 0.55 ? QColor::fromRgba(0xFF0B0F14) : QColor::fromRgba(0xFFFFFFFF);
}

AppColors::AppColors()
{
    reset();
}

AppColors& AppColors::instance()
{
    static AppColors* colors = new AppColors;  // lives as long as the process; QML never owns it
    return *colors;
}

AppColors* AppColors::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void AppColors::setDefaultSurfaces()
{
    m_surface = QColor::fromRgba(0xFF0B0F14);
    m_surfaceAlt = QColor::fromRgba(0xFF05070A);
    m_surfaceHover = QColor::fromRgba(0xFF12171D);
    m_inputFill = QColor::fromRgba(0xFF14181E);
    m_border = QColor::fromRgba(0x1AFFFFFF);
    m_borderSubtle = QColor::fromRgba(0x0FFFFFFF);
}

void AppColors::reset()
{
    m_primary = m_primaryLight = m_borderFocus = QColor::fromRgba(0xFFFFFFFF);
    m_onPrimary = QColor::fromRgba(0xFF0B0F14);
    m_background = QColor::fromRgba(0xFF000000);
    setDefaultSurfaces();
    emit changed();
}

void AppColors::apply(const QColor& primary, const QColor& background)
{
    m_primary = m_borderFocus = primary;
    m_primaryLight = lighten(primary, 0.15);
    m_onPrimary = readableTextOn(primary);
    m_background = background;
    if (background.rgba() == 0xFF000000) {
        setDefaultSurfaces();
    } else {
        m_surface = lighten(background, 0.04);
        m_surfaceAlt = darken(background, 0.015);
        m_surfaceHover = lighten(background, 0.08);
        m_inputFill = lighten(background, 0.06);
        m_border = lighten(background, 0.12);
        m_borderSubtle = lighten(background, 0.09);
    }
    emit changed();
}

QColor AppColors::statusColor(const QString& status)
{
    if (status == u"OPEN")
        return QColor::fromRgba(kBlue);
    if (status == u"IN_PROGRESS")
        return QColor::fromRgba(kAmber);
    if (status == u"RESOLVED")
        return QColor::fromRgba(kGreen);
    return QColor::fromRgba(kGrey);
}

QColor AppColors::priorityColor(const QString& priority)
{
    if (priority == u"LOW")
        return QColor::fromRgba(kGreen);
    if (priority == u"HIGH")
        return QColor::fromRgba(kRed);
    return QColor::fromRgba(kAmber);
}

QString AppColors::statusIcon(const QString& status)
{
    if (status == u"OPEN")
        return QStringLiteral("radioButtonUnchecked");
    if (status == u"IN_PROGRESS")
        return QStringLiteral("timelapse");
    if (status == u"RESOLVED")
        return QStringLiteral("checkCircle");
    return QStringLiteral("block");
}

QString AppColors::priorityIcon(const QString& priority)
{
    if (priority == u"HIGH")
        return QStringLiteral("keyboardDoubleArrowUp");
    if (priority == u"LOW")
        return QStringLiteral("keyboardDoubleArrowDown");
    return QStringLiteral("dragHandle");
}

QString AppColors::statusLabel(const QString& status)
{
    QString label = status;
    return label.replace(u'_', u' ');
}

QColor AppColors::alpha(const QColor& color, double opacity)
{
    QColor c = color;
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    return c;
}

}  // namespace corvane
