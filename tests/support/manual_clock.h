#pragma once

#include "async/clock.h"

#include <map>
#include <utility>

// A clock that only moves when the test says so. `advance` fires every timer that falls due, in
// time order, and lets each fired callback schedule further timers that may also fall due.
class ManualClock final : public corvane::Clock {
public:
    qint64 nowMs() const override { return m_now; }

    TimerId schedule(qint64 ms, std::function<void()> fire) override
    {
        const TimerId id = ++m_next;
        m_timers.emplace(std::make_pair(m_now + std::max<qint64>(ms, 0), id), std::move(fire));
        m_requested.push_back(ms);
        return id;
    }

    void cancel(TimerId id) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->first.second == id) {
                m_timers.erase(it);
                return;
            }
        }
    }

    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (!m_timers.empty() && m_timers.begin()->first.first <= target) {
            auto node = m_timers.extract(m_timers.begin());
            m_now = node.key().first;
            node.mapped()();
        }
        m_now = target;
    }

    std::size_t pending() const { return m_timers.size(); }
    // Every delay asked for so far, in order.
    const std::vector<qint64>& requested() const { return m_requested; }

private:
    qint64 m_now = 0;
    TimerId m_next = 0;
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_timers;
    std::vector<qint64> m_requested;
};
