#pragma once

#include "ui/app_services.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ThemeSettingsNotifier;

// The appearance screen: the edited accent, background, font and company name, the dirty and
// busy flags, and what the preview and swatches show.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY primaryChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QString fontId READ fontId WRITE setFontId NOTIFY fontChanged)
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY companyChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QVariantList accentSwatches READ accentSwatches CONSTANT)
    Q_PROPERTY(QVariantList backgroundSwatches READ backgroundSwatches CONSTANT)
    Q_PROPERTY(QVariantList fonts READ fonts CONSTANT)
    Q_PROPERTY(QString previewCompany READ previewCompany NOTIFY companyChanged)
    Q_PROPERTY(QString previewFamily READ previewFamily NOTIFY fontChanged)
    Q_PROPERTY(QColor previewSidebar READ previewSidebar NOTIFY backgroundChanged)
    Q_PROPERTY(QColor previewBorder READ previewBorder NOTIFY backgroundChanged)
    Q_PROPERTY(QColor previewOnPrimary READ previewOnPrimary NOTIFY primaryChanged)
public:
    explicit SettingsViewModel(QObject* parent = nullptr);
    // Edits and saves `services.theme`.
    explicit SettingsViewModel(const AppServices& services, QObject* parent = nullptr);

    QColor primary() const { return m_primary; }
    QColor background() const { return m_background; }
    QString fontId() const { return m_fontId; }
    QString company() const { return m_company; }
    bool dirty() const { return m_dirty; }
    bool busy() const { return m_busy; }
    // A swatch or chip choice marks the screen dirty.
    void setPrimary(const QColor& color);
    void setBackground(const QColor& color);
    void setFontId(const QString& id);
    // Typing alone does not mark dirty; Return in the field does (submitCompany).
    void setCompany(const QString& text);
    Q_INVOKABLE void submitCompany();
    Q_INVOKABLE void resetDefaults();
    Q_INVOKABLE void save();

    QVariantList accentSwatches() const;
    QVariantList backgroundSwatches() const;
    QVariantList fonts() const;
    QString previewCompany() const;
    QString previewFamily() const;
    QColor previewSidebar() const;
    QColor previewBorder() const;
    QColor previewOnPrimary() const;

    // Same 32-bit ARGB value.
    Q_INVOKABLE static bool sameColor(const QColor& a, const QColor& b) { return a.rgba() == b.rgba(); }
    // Check mark on a selected swatch: black on light colours, white otherwise.
    Q_INVOKABLE static QColor checkColorOn(const QColor& color);
    // "#" and six upper-case hex digits (red, green, blue).
    Q_INVOKABLE static QString hex(const QColor& color);

signals:
    // Each with the preview values drawn from it.
    void primaryChanged();
    void backgroundChanged();
    void fontChanged();
    void companyChanged();
    void dirtyChanged();
    void busyChanged();
    // A transient message for the screen's message bar.
    void message(const QString& text);

private:
    void loadFrom(ThemeSettingsNotifier* theme);
    // Takes the four edited values, announcing those that differ.
    void edit(const QColor& primary, const QColor& background, const QString& fontId, const QString& company);
    void setDirty(bool dirty);
    void setBusy(bool busy);

    QPointer<ThemeSettingsNotifier> m_theme;
    QColor m_primary;
    QColor m_background;
    QString m_fontId;
    QString m_company;
    bool m_dirty = false;
    bool m_busy = false;
};

// WCAG relative luminance (0..1) of an sRGB colour.
double relativeLuminance(const QColor& color);

}  // namespace corvane
