#pragma once

#include "provider.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What QML binds to for any provider: loading, error and value, kept watched while this object
// lives. `reload` invalidates the provider.
class AsyncState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from view models")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
public:
    explicit AsyncState(QObject* parent = nullptr);

    // Watches `entry` from now on (nullptr: nothing).
    void bind(ProviderEntryBase* entry);
    ProviderEntryBase* entry() const { return m_entry; }

    bool loading() const;
    bool firstLoad() const;
    bool hasValue() const;
    bool hasError() const;
    QString error() const;
    QVariant value() const;

    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    QPointer<ProviderEntryBase> m_entry;
    Watch m_watch;
};

}  // namespace corvane
