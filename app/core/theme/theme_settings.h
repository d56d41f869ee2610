#pragma once

#include "state/async_value.h"
#include "async/task.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class Storage;

// The appearance an administrator chose for this machine.
struct ThemeSettings {
    static constexpr QRgb kDefaultPrimary = 0xFFFFFFFF;
    static constexpr QRgb kDefaultBackground = 0xFF000000;

    QRgb primary = kDefaultPrimary;
    QRgb background = kDefaultBackground;
    QString fontFamily = QStringLiteral("space_grotesk");
    QString companyName = QStringLiteral("Corvane");

    friend bool operator==(const ThemeSettings&, const ThemeSettings&) = default;
};

struct FontOption {
    QString id;
    QString label;
};

// In display order.
const QList<FontOption>& fontOptions();
const QList<QRgb>& accentSwatches();
const QList<QRgb>& backgroundSwatches();
// The type family a font id selects; empty means the platform default.
QString fontFamilyForId(const QString& id);

// Loads and saves the appearance settings and keeps the palette in step with them.
class ThemeSettingsNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QString fontId READ fontId NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
public:
    static constexpr const char* kPrimary = "ts_primary";
    static constexpr const char* kBackground = "ts_background";
    static constexpr const char* kFont = "ts_font";
    static constexpr const char* kCompany = "ts_company";

    explicit ThemeSettingsNotifier(Storage& storage, QObject* parent = nullptr);

    // Reads the store (dropping the accent/background pair of earlier releases), applies the
    // palette, then publishes.
    Task<> build();
    // Writes the four keys, applies the palette, then publishes.
    Task<> save(ThemeSettings settings);

    const AsyncValue<ThemeSettings>& value() const { return m_value; }
    // The published settings, or the defaults while none are.
    ThemeSettings current() const;

    bool loading() const { return m_value.isLoading(); }
    QColor primary() const { return QColor::fromRgba(current().primary); }
    QColor background() const { return QColor::fromRgba(current().background); }
    QString fontId() const { return current().fontFamily; }
    QString fontFamily() const { return fontFamilyForId(current().fontFamily); }
    QString companyName() const;

signals:
    void changed();

private:
    Task<ThemeSettings> load();

    Storage& m_storage;
    AsyncValue<ThemeSettings> m_value = AsyncValue<ThemeSettings>::loading();
};

}  // namespace corvane
