#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

// Watches every property of an object that has a change signal: which of those signals fired,
// and which properties changed value without their signal firing (a binding on such a property
// keeps showing the old value).
class NotifyRecorder {
public:
    explicit NotifyRecorder(QObject* target)
        : m_target(target)
    {
        const QMetaObject* meta = target->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.hasNotifySignal())
                continue;
            const QString signal = QString::fromLatin1(p.notifySignal().name());
            if (!m_spies.count(signal))
                m_spies.emplace(signal, std::make_unique<QSignalSpy>(target, p.notifySignal()));
        }
        m_before = values();
    }

    // The signals that fired since the start or the last reset, by name, sorted.
    QStringList fired() const
    {
        QStringList out;
        for (const auto& [name, spy] : m_spies)
            if (!spy->isEmpty())
                out << name;
        return out;
    }

    // The properties whose value differs from the start (or the last reset) although their
    // change signal never fired.
    QStringList silentChanges() const
    {
        QStringList out;
        const QMetaObject* meta = m_target->metaObject();
        const auto now = values();
        for (const auto& [name, value] : now) {
            const QMetaProperty p = meta->property(meta->indexOfProperty(name.toLatin1().constData()));
            if (value != m_before.at(name) && m_spies.at(QString::fromLatin1(p.notifySignal().name()))->isEmpty())
                out << name;
        }
        return out;
    }

    void reset()
    {
        for (auto& [name, spy] : m_spies)
            spy->clear();
        m_before = values();
    }

private:
    std::map<QString, QVariant> values() const
    {
        std::map<QString, QVariant> out;
        const QMetaObject* meta = m_target->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.hasNotifySignal())
                out.emplace(QString::fromLatin1(p.name()), p.read(m_target));
        }
        return out;
    }

    QObject* m_target;
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
    std::map<QString, QVariant> m_before;
};
