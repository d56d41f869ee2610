#pragma once

#include "async_value.h"
#include "async/await.h"
#include "async/task.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>

namespace corvane {

class ProviderEntryBase;

// Keeps a provider watched while it lives; the callback runs on every later change of the value
// (not for the value current when watching starts).
class Watch {
public:
    Watch() = default;
    Watch(ProviderEntryBase* entry, std::function<void()> onChange);
    Watch(Watch&& other) noexcept;
    Watch& operator=(Watch&& other) noexcept;
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch();

    void reset();
    bool active() const { return !m_entry.isNull(); }

private:
    QPointer<ProviderEntryBase> m_entry;
    QMetaObject::Connection m_connection;
};

// The untyped half of a provider: who watches it, whether it must be computed again, and the
// generation that tells a current computation from one that an invalidation made stale.
class ProviderEntryBase : public QObject {
    Q_OBJECT
public:
    ~ProviderEntryBase() override;

    int watchers() const { return m_watchers; }
    // Computed again now when watched; otherwise on the next watch.
    void invalidate();
    // Starts the computation if there is no current value (read without watching).
    void ensureComputed();

    virtual bool isLoading() const = 0;
    virtual bool hasValue() const = 0;
    virtual QString errorText() const = 0;
    virtual QVariant variantValue() const = 0;

    // How many computations have been started; tests use it to prove caching.
    int computeCount() const { return m_computeCount; }

signals:
    void changed();

protected:
    explicit ProviderEntryBase(bool autoDispose);
    virtual void compute(quint64 generation) = 0;
    virtual void drop() = 0;  // back to "never computed"
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

private:
    friend class Watch;
    void addWatcher();
    void removeWatcher();
    void startCompute();

    bool m_autoDispose;
    bool m_needsCompute = true;
    int m_watchers = 0;
    int m_computeCount = 0;
    quint64 m_generation = 0;
    quint64 m_disposeCheck = 0;
};

template <typename T>
concept VariantConvertible = requires(const T& v) { QVariant::fromValue(v); };

// A value computed by a coroutine on first watch and kept (data or error) until invalidated.
// An auto-dispose provider drops its value once nobody watches it, and computes it again when
// watched again.
template <typename T>
class Provider : public ProviderEntryBase {
public:
    using Factory = std::function<Task<T>()>;

    explicit Provider(Factory factory, bool autoDispose = false)
        : ProviderEntryBase(autoDispose)
        , m_factory(std::move(factory))
    {
    }

    const AsyncValue<T>& value() const { return m_value; }
    Watch watch(std::function<void()> onChange = {}) { return Watch(this, std::move(onChange)); }

    // Waits for the current computation (starting it if needed) and yields its value or raises
    // its error.
    Task<T> future()
    {
        ensureComputed();
        while (m_value.isLoading())
            co_await waitForSignal(this, &ProviderEntryBase::changed);
        if (m_value.hasError())
            throw std::runtime_error(m_value.error().toStdString());
        co_return m_value.value();
    }

    bool isLoading() const override { return m_value.isLoading(); }
    bool hasValue() const override { return m_value.hasValue(); }
    QString errorText() const override { return m_value.error(); }
    QVariant variantValue() const override
    {
        if constexpr (VariantConvertible<T>)
            return m_value.hasValue() ? QVariant::fromValue(m_value.value()) : QVariant();
        else
            return {};
    }

protected:
    void compute(quint64 generation) override
    {
        if (!m_value.isLoading()) {  // a first computation is no change: it was loading already
            m_value = m_value.reloading();
            emit changed();
        }
        m_factory().withOwner(this).start(
            this,
            [this, generation](T v) {
                if (!isCurrent(generation))
                    return;
                m_value = AsyncValue<T>::data(std::move(v));
                emit changed();
            },
            [this, generation](std::exception_ptr e) {
                if (!isCurrent(generation))
                    return;
                m_value = AsyncValue<T>::error(corvane::errorText(e));
                emit changed();
            });
    }

    void drop() override
    {
        m_value = AsyncValue<T>::loading();
    }

private:
    Factory m_factory;
    AsyncValue<T> m_value = AsyncValue<T>::loading();
};

// Providers keyed by a value: equal keys share one entry (Key needs == and a std::hash).
template <typename Key, typename T, typename Hash = std::hash<Key>>
class Family {
public:
    using Factory = std::function<Task<T>(const Key&)>;

    explicit Family(Factory factory, bool autoDispose = false)
        : m_factory(std::move(factory))
        , m_autoDispose(autoDispose)
    {
    }

    Provider<T>& operator()(const Key& key)
    {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            Factory factory = m_factory;
            auto entry = std::make_unique<Provider<T>>([factory, key] { return factory(key); }, m_autoDispose);
            it = m_entries.emplace(key, std::move(entry)).first;
        }
        return *it->second;
    }

    bool contains(const Key& key) const { return m_entries.count(key) != 0; }
    void invalidateAll()
    {
        for (auto& [key, entry] : m_entries)
            entry->invalidate();
    }

private:
    Factory m_factory;
    bool m_autoDispose;
    std::unordered_map<Key, std::unique_ptr<Provider<T>>, Hash> m_entries;
};

}  // namespace corvane
