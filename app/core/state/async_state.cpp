/*
 * Reads the state a screen shows straight from the bound provider entry, caching nothing, and
 * passes the entry's changes on as changed.
 */
#include "state/async_state.h"

namespace corvane {

AsyncState::AsyncState(QObject* parent)
    : QObject(parent)
{
}

void AsyncState::bind(ProviderEntryBase* entry)
{
    m_watch.reset();
    // Set before the watch starts: that may run a computation which signals at once, and listeners
    // must then read the new entry.
    m_entry = entry;
    if (entry)
        m_watch = Watch(entry, [this] { emit changed(); });
    emit changed();
}

AsyncState::Status AsyncState::status() const
{
    if (hasValue())
        return m_isEmpty && m_isEmpty() ? Empty : Ready;
    // With m_keepError false, a retry after an error reads as Loading until it ends.
    if (hasError() && (m_keepError || !loading()))
        return Error;
    return Loading;
}

bool AsyncState::loading() const
{
    return m_entry && m_entry->isLoading();
}

bool AsyncState::firstLoad() const
{
    return m_entry && m_entry->isLoading() && !m_entry->hasValue() && m_entry->errorText().isEmpty();
}

bool AsyncState::hasValue() const
{
    return m_entry && m_entry->hasValue();
}

bool AsyncState::hasError() const
{
    return m_entry && !m_entry->errorText().isEmpty();
}

QString AsyncState::error() const
{
    return m_entry ? m_entry->errorText() : QString();
}

QVariant AsyncState::value() const
{
    return m_entry ? m_entry->variantValue() : QVariant();
}

void AsyncState::reload()
{
    if (m_entry)
        m_entry->invalidate();
}

}  // namespace corvane
