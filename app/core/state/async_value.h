#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace corvane {

// The state of a value that is computed asynchronously: loading, data or an error text. While a
// value is computed again, the last outcome stays readable (`isLoading` and `hasValue` together).
template <typename T>
class AsyncValue {
public:
    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.m_loading = false;
        v.m_value.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(QString text)
    {
        AsyncValue v;
        v.m_loading = false;
        v.m_error = std::move(text);
        return v;
    }

    // The same outcome, marked as being computed again.
    AsyncValue reloading() const
    {
        AsyncValue v = *this;
        v.m_loading = true;
        return v;
    }

    bool isLoading() const { return m_loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_error.has_value(); }
    // Loading with nothing to show yet.
    bool isFirstLoad() const { return m_loading && !m_value && !m_error; }

    const T& value() const { return *m_value; }
    const T* valueOrNull() const { return m_value ? &*m_value : nullptr; }
    QString error() const { return m_error.value_or(QString()); }

private:
    AsyncValue() = default;

    bool m_loading = true;
    std::optional<T> m_value;
    std::optional<QString> m_error;
};

}  // namespace corvane
