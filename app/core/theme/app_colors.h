#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QVariantAnimation;
class QJSEngine;

namespace corvane {

// HSL lightness shifted by `amount` (clamped to 0..1), opacity kept.
QColor lighten(const QColor& color, double amount);
QColor darken(const QColor& color, double amount);
// Dark text on light colours, white otherwise (weighted luminance above 0.55).
QColor readableTextOn(const QColor& color);

// The process-wide palette. Screens bind to its properties, so `apply` repaints everything.
class AppColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor primaryLight READ primaryLight NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor borderFocus READ borderFocus NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor surfaceAlt READ surfaceAlt NOTIFY changed)
    Q_PROPERTY(QColor surfaceHover READ surfaceHover NOTIFY changed)
    Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor borderSubtle READ borderSubtle NOTIFY changed)
    // Fixed text tones.
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor textLabel READ textLabel CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor textHint READ textHint CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor redAccent READ redAccent CONSTANT)
public:
    static constexpr QRgb kBlue = 0xFF3B82F6;
    static constexpr QRgb kAmber = 0xFFF59E0B;
    static constexpr QRgb kGreen = 0xFF10B981;
    static constexpr QRgb kGrey = 0xFF6B7280;
    static constexpr QRgb kRed = 0xFFEF4444;
    static constexpr QRgb kRedAccent = 0xFFFF5252;  // high priority, error marks, delete buttons

    static AppColors& instance();
    static AppColors* create(QQmlEngine*, QJSEngine*);

    enum class Transition { Instant, Animated };
    static constexpr int kTransitionMs = 200;

    // Recomputes the palette from the accent and the page background. Animated: the shown
    // colours move to the new ones linearly over kTransitionMs.
    void apply(const QColor& primary, const QColor& background, Transition transition = Transition::Instant);
    // Back to the defaults (tests).
    void reset();

    QColor primary() const { return m_shown.primary; }
    QColor primaryLight() const { return m_shown.primaryLight; }
    QColor onPrimary() const { return m_shown.onPrimary; }
    QColor borderFocus() const { return m_shown.borderFocus; }
    QColor background() const { return m_shown.background; }
    QColor surface() const { return m_shown.surface; }
    QColor surfaceAlt() const { return m_shown.surfaceAlt; }
    QColor surfaceHover() const { return m_shown.surfaceHover; }
    QColor inputFill() const { return m_shown.inputFill; }
    QColor border() const { return m_shown.border; }
    QColor borderSubtle() const { return m_shown.borderSubtle; }
    static QColor text() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor textLabel() { return QColor::fromRgba(0x9EFFFFFF); }
    static QColor textSecondary() { return QColor::fromRgba(0x8AFFFFFF); }
    static QColor textHint() { return QColor::fromRgba(0x52FFFFFF); }
    static QColor error() { return QColor::fromRgba(kRed); }
    static QColor redAccent() { return QColor::fromRgba(kRedAccent); }

    // Exact, upper-case comparisons; anything unknown falls to the last colour.
    Q_INVOKABLE static QColor statusColor(const QString& status);
    Q_INVOKABLE static QColor priorityColor(const QString& priority);
    Q_INVOKABLE static QString statusIcon(const QString& status);
    Q_INVOKABLE static QString priorityIcon(const QString& priority);
    Q_INVOKABLE static QString statusLabel(const QString& status);
    // The colour with another opacity (0..1), for tints.
    Q_INVOKABLE static QColor alpha(const QColor& color, double opacity);

signals:
    void changed();

public:
    // The colours of the palette, and a mix of two of them (0: `from`, 1: `to`, each channel linearly).
    struct Palette {
        QColor primary, primaryLight, onPrimary, borderFocus, background;
        QColor surface, surfaceAlt, surfaceHover, inputFill, border, borderSubtle;
        static Palette defaults();
        static Palette from(const QColor& primary, const QColor& background);
        static Palette mix(const Palette& from, const Palette& to, double progress);
    };

private:
    AppColors();
    void show(const Palette& palette);

    Palette m_shown, m_from, m_to;
    QVariantAnimation* m_transition = nullptr;
};

}  // namespace corvane
