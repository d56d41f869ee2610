#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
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
public:
    static constexpr QRgb kBlue = 0xFF3B82F6;
    static constexpr QRgb kAmber = 0xFFF59E0B;
    static constexpr QRgb kGreen = 0xFF10B981;
    static constexpr QRgb kGrey = 0xFF6B7280;
    static constexpr QRgb kRed = 0xFFEF4444;

    static AppColors& instance();
    static AppColors* create(QQmlEngine*, QJSEngine*);

    // Recomputes the palette from the accent and the page background.
    void apply(const QColor& primary, const QColor& background);
    // Back to the defaults (tests).
    void reset();

    QColor primary() const { return m_primary; }
    QColor primaryLight() const { return m_primaryLight; }
    QColor onPrimary() const { return m_onPrimary; }
    QColor borderFocus() const { return m_borderFocus; }
    QColor background() const { return m_background; }
    QColor surface() const { return m_surface; }
    QColor surfaceAlt() const { return m_surfaceAlt; }
    QColor surfaceHover() const { return m_surfaceHover; }
    QColor inputFill() const { return m_inputFill; }
    QColor border() const { return m_border; }
    QColor borderSubtle() const { return m_borderSubtle; }
    static QColor text() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor textLabel() { return QColor::fromRgba(0x9EFFFFFF); }
    static QColor textSecondary() { return QColor::fromRgba(0x8AFFFFFF); }
    static QColor textHint() { return QColor::fromRgba(0x52FFFFFF); }
    static QColor error() { return QColor::fromRgba(kRed); }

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

private:
    AppColors();
    void setDefaultSurfaces();

    QColor m_primary, m_primaryLight, m_onPrimary, m_borderFocus, m_background;
    QColor m_surface, m_surfaceAlt, m_surfaceHover, m_inputFill, m_border, m_borderSubtle;
};

}  // namespace corvane
