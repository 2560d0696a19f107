#pragma once
// Subscribes to an event and returns the subscription as a Disposable, so a unit can drop all
// of its SDK subscriptions together.
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Signal.h"

namespace TarnGame::Ads {

template <typename... Args, typename Handler>
TarnEngine::Disposable Listen(TarnEngine::Event<Args...>& event, Handler&& handler) {
    const auto id = event.Subscribe(std::forward<Handler>(handler));
    return TarnEngine::Disposable([&event, id] { event.Unsubscribe(id); });
}

}  // namespace TarnGame::Ads
