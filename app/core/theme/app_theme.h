#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class ThemeSettingsNotifier;

// The fixed parts of the application theme; the colours that follow the appearance settings
// live in AppColors.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor errorColor READ errorColor CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor schemeBackground READ schemeBackground CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(int tooltipDelay READ tooltipDelay CONSTANT)
    Q_PROPERTY(int scrollbarThickness READ scrollbarThickness CONSTANT)
    Q_PROPERTY(int menuElevation READ menuElevation CONSTANT)
    Q_PROPERTY(int dialogElevation READ dialogElevation CONSTANT)
    Q_PROPERTY(int themeAnimation READ themeAnimation CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    // The type family of every text: the appearance settings' font.
    Q_PROPERTY(QString family READ family NOTIFY familyChanged)
public:
    // The settings the next engine's AppTheme follows (nullptr: the default font).
    static void useSettings(ThemeSettingsNotifier* settings);
    static AppTheme* create(QQmlEngine* engine, QJSEngine*);

    static QColor secondary() { return QColor::fromRgba(0xFF03DAC6); }
    static QColor onSecondary() { return QColor::fromRgba(0xFF000000); }
    static QColor errorColor() { return QColor::fromRgba(0xFFCF6679); }
    static QColor onError() { return QColor::fromRgba(0xFF000000); }
    static QColor schemeBackground() { return QColor::fromRgba(0xFF121212); }
    static QColor shadow() { return QColor::fromRgba(0xDE000000); }  // black at 87 %
    static int tooltipDelay() { return 500; }
    static int scrollbarThickness() { return 4; }
    static int menuElevation() { return 12; }
    static int dialogElevation() { return 24; }
    static int themeAnimation() { return 200; }
    static QString iconFamily() { return QStringLiteral("Material Icons"); }

    // The type family a font id selects (the platform default for most ids).
    Q_INVOKABLE static QString familyFor(const QString& fontId);
    // The family for the settings preview: the id with "_" as blanks; "system" the default.
    Q_INVOKABLE static QString previewFamilyFor(const QString& fontId);

    // Registers the bundled fonts with the font database; false if one is missing.
    static bool loadBundledFonts();

    QString family() const;

signals:
    void familyChanged();

private:
    AppTheme(ThemeSettingsNotifier* settings, QObject* parent);

    QPointer<ThemeSettingsNotifier> m_settings;
};

}  // namespace corvane
