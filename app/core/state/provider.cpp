/*
 * Counts who watches a provider and decides when it is computed. A Watch holds one count until it
 * is reset, moved from or destroyed; taking a count starts a computation if one is due. Each start
 * takes a new generation, by which results of older runs are recognised and dropped.
 */
#include "provider.h"

#include <QCoreApplication>

namespace corvane {

Watch::Watch(ProviderEntryBase* entry, std::function<void()> onChange)
    : m_entry(entry)
{
    // Connected before the count goes up, since addWatcher may start a computation that signals at
    // once.
    if (onChange)
        m_connection = QObject::connect(entry, &ProviderEntryBase::changed, entry, std::move(onChange));
    entry->addWatcher();
}

Watch::Watch(Watch&& other) noexcept
    : m_entry(std::exchange(other.m_entry, nullptr))
    , m_connection(std::exchange(other.m_connection, {}))
{
}

Watch& Watch::operator=(Watch&& other) noexcept
{
    if (this != &other) {
        reset();
        m_entry = std::exchange(other.m_entry, nullptr);
        m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
}

Watch::~Watch()
{
    reset();
}

void Watch::reset()
{
    QObject::disconnect(m_connection);
    if (m_entry)
        m_entry->removeWatcher();
    m_entry = nullptr;
}

ProviderEntryBase::ProviderEntryBase(bool autoDispose)
    : m_autoDispose(autoDispose)
{
}

ProviderEntryBase::~ProviderEntryBase() = default;

void ProviderEntryBase::invalidate()
{
    m_needsCompute = true;
    if (m_watchers > 0)
        startCompute();
}

void ProviderEntryBase::ensureComputed()
{
    if (m_needsCompute)
        startCompute();
}

void ProviderEntryBase::startCompute()
{
    // Cleared first, so a listener that asks again while compute signals does not start a second
    // run.
    m_needsCompute = false;
    ++m_computeCount;
    compute(++m_generation);
}

void ProviderEntryBase::addWatcher()
{
    ++m_watchers;
    ensureComputed();
}

void ProviderEntryBase::removeWatcher()
{
    if (--m_watchers > 0 || !m_autoDispose)
        return;
    // Dispose after the current event, so a screen that swaps one watch for another keeps it.
    const quint64 check = ++m_disposeCheck;
    QMetaObject::invokeMethod(
        this,
        [this, check] {
            // If the last watch ends twice before this runs, the first call holds 1 but finds 2
            // and leaves the drop to the second.
            if (m_watchers > 0 || check != m_disposeCheck)
                return;
            ++m_generation;  // a computation still running is no longer wanted
            m_needsCompute = true;
            drop();
            emit changed();
        },
        Qt::QueuedConnection);
}

}  // namespace corvane
