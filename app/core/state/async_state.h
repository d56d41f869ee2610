#pragma once

#include "provider.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What QML binds to for any provider: loading, error and value, kept watched while this object
// lives, and the one state every screen switches on. `reload` invalidates the provider.
class AsyncState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from view models")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
public:
    // Loading: nothing to show yet. Error: the last load failed. Empty and Ready: the value, empty
    // or not. A reload keeps showing the value it has (refreshing); whether it keeps showing an
    // error is the screen's choice.
    enum Status { Loading, Error, Empty, Ready };
    Q_ENUM(Status)

    explicit AsyncState(QObject* parent = nullptr);

    // Whether the value counts as empty (default: never).
    void setEmptyTest(std::function<bool()> isEmpty) { m_isEmpty = std::move(isEmpty); }
    // A screen whose error offers "Retry" shows loading while it retries (default: the error stays).
    void setKeepsErrorWhileReloading(bool keep) { m_keepError = keep; }

    Status status() const;
    bool refreshing() const { return loading() && hasValue(); }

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
    // The empty test's answer may have changed (a filter applied on the client).
    void recheck() { emit changed(); }

signals:
    void changed();

private:
    QPointer<ProviderEntryBase> m_entry;
    std::function<bool()> m_isEmpty;
    bool m_keepError = true;
    Watch m_watch;
};

}  // namespace corvane
