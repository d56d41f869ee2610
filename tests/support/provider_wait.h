#pragma once

#include "async/await.h"
#include "state/provider.h"

// Waits until a provider has an outcome (data or error), without starting it.
template <typename T>
corvane::Task<> settled(corvane::Provider<T>* provider)
{
    while (provider->value().isLoading())
        co_await corvane::waitForSignal(provider, &corvane::ProviderEntryBase::changed);
}

// Watches a provider and waits for its outcome; the returned watch keeps it watched.
template <typename T>
corvane::Watch watchSettled(corvane::Provider<T>& provider)
{
    corvane::Watch watch = provider.watch();
    corvane::runUntilDone(settled(&provider));
    return watch;
}
