#pragma once

#include "state/async_state.h"

#include <QString>

// A screen's state in one word, for comparisons in tests: "loading", "error", "empty" or "list".
inline QString shownState(const corvane::AsyncState* state)
{
    switch (state->status()) {
    case corvane::AsyncState::Loading: return QStringLiteral("loading");
    case corvane::AsyncState::Error: return QStringLiteral("error");
    case corvane::AsyncState::Empty: return QStringLiteral("empty");
    case corvane::AsyncState::Ready: return QStringLiteral("list");
    }
    return {};
}
