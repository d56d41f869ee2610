#pragma once

#include <QtGlobal>

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace corvane {

class ApiClient;

// The provider sets of the screens, one of each kind per registry, made on first use over the
// registry's API client. The application has one registry for the run; tests make their own over
// a client of theirs, so cached values never leak between them.
class ProviderRegistry {
public:
    explicit ProviderRegistry(ApiClient& api) : m_api(&api) {}
    ProviderRegistry(const ProviderRegistry&) = delete;
    ProviderRegistry& operator=(const ProviderRegistry&) = delete;

    // The application's registry, over ApiClient::instance().
    static ProviderRegistry& instance();

    ApiClient& api() const { return *m_api; }

    // The set of type Set (constructible from an ApiClient&), made on first use.
    template <typename Set>
    Set& get()
    {
        auto& slot = m_sets[std::type_index(typeid(Set))];
        if (!slot)
            slot = std::shared_ptr<void>(std::make_shared<Set>(*m_api));
        return *static_cast<Set*>(slot.get());
    }

private:
    ApiClient* m_api;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_sets;
};

}  // namespace corvane
