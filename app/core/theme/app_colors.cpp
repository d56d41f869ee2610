/*
 * Derives the application's palette from a primary and a background colour and shows it at once or
 * through an animated blend. reset, apply and the animation callback all hand their palette to
 * show, which stores it and emits changed. An animated apply keeps its end points in m_from and
 * m_to, and each step mixes the two. The lightness helpers work by converting to HSL and back. The
 * status and priority helpers are plain lookups that do not touch the palette.
 */
#include "app_colors.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Hue runs from 0 up to 360, saturation and lightness from 0 to 1. Alpha is not part of it and has
// to be carried separately.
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
    // Greys have no hue, and both divisions below need a spread between channels. Black and white
    // also leave here, which keeps the saturation divisor above zero.
    if (delta == 0)
        return out;
    // The largest channel picks the part of the colour wheel, and the other two place the hue
    // within it.
    if (mx == r)
        out.h = 60 * std::fmod((g - b) / delta, 6);
    else if (mx == g)
        out.h = 60 * ((b - r) / delta + 2);
    else
        out.h = 60 * ((r - g) / delta + 4);
    // fmod keeps the sign of its input. Red 1, green 0 and blue 0.5 give -30, which becomes 330.
    if (out.h < 0)
        out.h += 360;
    out.s = delta / (1 - std::abs(2 * out.l - 1));
    return out;
}

// chroma is the spread between the strongest and weakest channel, x the middle channel, and m the
// base added to all three. For hue 120, saturation 1 and lightness 0.5, chroma is 1 while x and m
// are 0, so the result is pure green.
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
    // Rounds to the nearest step, then clamps so that floating-point error cannot push a channel
    // outside 0 to 255.
    auto channel = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    return QColor(channel(r), channel(g), channel(b), alpha);
}

// The amount is added to the lightness, not multiplied: 0.04 on black gives a lightness of 0.04,
// or 10 in each channel. Hue, saturation and alpha are passed on, and the clamp stops at black or
// white.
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
    // Weights the channels by how bright they look. Pure green scores 0.587 and gets dark text,
    // while pure blue scores 0.114 and gets white.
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
    // Without C++ ownership the QML engine could delete the object that instance() goes on handing
    // out.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

AppColors::Palette AppColors::Palette::defaults()
{
    Palette p;
    p.primary = p.primaryLight = p.borderFocus = QColor::fromRgba(0xFFFFFFFF);
    p.onPrimary = QColor::fromRgba(0xFF0B0F14);
    p.background = QColor::fromRgba(0xFF000000);
    p.surface = QColor::fromRgba(0xFF0B0F14);
    p.surfaceAlt = QColor::fromRgba(0xFF05070A);
    p.surfaceHover = QColor::fromRgba(0xFF12171D);
    p.inputFill = QColor::fromRgba(0xFF14181E);
    // The leading byte is alpha, so both default borders are faint white overlays that take on the
    // colour beneath them.
    p.border = QColor::fromRgba(0x1AFFFFFF);
    p.borderSubtle = QColor::fromRgba(0x0FFFFFFF);
    return p;
}

AppColors::Palette AppColors::Palette::from(const QColor& primary, const QColor& background)
{
    Palette p = defaults();
    p.primary = p.borderFocus = primary;
    p.primaryLight = lighten(primary, 0.15);
    p.onPrimary = readableTextOn(primary);
    p.background = background;
    // Opaque black keeps the default surfaces and borders. For any other background they are
    // offsets from its lightness, so a lightness of 0.10 gives a surface of 0.14 and a hover of
    // 0.18. The comparison includes alpha, so a translucent black takes this branch too.
    if (background.rgba() != 0xFF000000) {
        p.surface = lighten(background, 0.04);
        p.surfaceAlt = darken(background, 0.015);
        p.surfaceHover = lighten(background, 0.08);
        p.inputFill = lighten(background, 0.06);
        p.border = lighten(background, 0.12);
        p.borderSubtle = lighten(background, 0.09);
    }
    return p;
}

// Blends every colour channel by channel, alpha included, with progress held to 0 to 1. A colour
// added to Palette must be added here too, or it would be missing from the result during a
// transition.
AppColors::Palette AppColors::Palette::mix(const Palette& from, const Palette& to, double progress)
{
    const double t = std::clamp(progress, 0.0, 1.0);
    const auto blend = [t](const QColor& a, const QColor& b) {
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                float(a.blueF() + (b.blueF() - a.blueF()) * t),
                                float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
    };
    Palette p;
    p.primary = blend(from.primary, to.primary);
    p.primaryLight = blend(from.primaryLight, to.primaryLight);
    p.onPrimary = blend(from.onPrimary, to.onPrimary);
    p.borderFocus = blend(from.borderFocus, to.borderFocus);
    p.background = blend(from.background, to.background);
    p.surface = blend(from.surface, to.surface);
    p.surfaceAlt = blend(from.surfaceAlt, to.surfaceAlt);
    p.surfaceHover = blend(from.surfaceHover, to.surfaceHover);
    p.inputFill = blend(from.inputFill, to.inputFill);
    p.border = blend(from.border, to.border);
    p.borderSubtle = blend(from.borderSubtle, to.borderSubtle);
    return p;
}

void AppColors::show(const Palette& palette)
{
    // The palette is stored before the signal goes out, so handlers that read it see the new
    // colours. During a transition this runs on each animation step.
    m_shown = palette;
    emit changed();
}

void AppColors::reset()
{
    // A transition left running would overwrite the defaults at its next step.
    if (m_transition)
        m_transition->stop();
    show(Palette::defaults());
}

void AppColors::apply(const QColor& primary, const QColor& background, Transition transition)
{
    m_to = Palette::from(primary, background);
    if (transition == Transition::Instant) {
        if (m_transition)
            m_transition->stop();
        show(m_to);
        return;
    }
    // The animation is created on first use and then reused. Its callback reads m_from and m_to at
    // each step, so later calls need only change those members and restart it.
    if (!m_transition) {
        m_transition = new QVariantAnimation(this);
        m_transition->setDuration(kTransitionMs);
        m_transition->setStartValue(0.0);
        m_transition->setEndValue(1.0);  // the default easing is linear
        connect(m_transition, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& progress) { show(Palette::mix(m_from, m_to, progress.toDouble())); });
    }
    // A change during a transition starts from the colours shown now.
    m_transition->stop();
    m_from = m_shown;
    m_transition->start();
}

QColor AppColors::statusColor(const QString& status)
{
    if (status == u"OPEN")
        return QColor::fromRgba(kBlue);
    if (status == u"IN_PROGRESS")
        return QColor::fromRgba(kAmber);
    if (status == u"RESOLVED")
        return QColor::fromRgba(kGreen);
    // Matching is exact and case-sensitive, so any other text, "open" included, gets grey.
    return QColor::fromRgba(kGrey);
}

QColor AppColors::priorityColor(const QString& priority)
{
    if (priority == u"LOW")
        return QColor::fromRgba(kGreen);
    if (priority == u"HIGH")
        return QColor::fromRgba(kRed);
    // Anything that is neither LOW nor HIGH counts as the middle level, an empty or unknown
    // priority included.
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
    // replace edits the string in place, hence the copy. "IN_PROGRESS" becomes "IN PROGRESS".
    QString label = status;
    return label.replace(u'_', u' ');
}

QColor AppColors::alpha(const QColor& color, double opacity)
{
    QColor c = color;
    // Scales the alpha the colour already has instead of replacing it: 0.5 on a half-transparent
    // colour leaves about a quarter.
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    return c;
}

}  // namespace corvane
