#include "platform/core/Signal.h"

namespace TarnEngine {

Disposable Signal::Subscribe(std::function<void()> handler) {
    std::weak_ptr<Event<>> weak = _event;
    SubscriptionId id = _event->Subscribe(std::move(handler));
    return Disposable([weak, id] {
        if (auto e = weak.lock()) e->Unsubscribe(id);
    });
}

Disposable Zip(Signal& a, Signal& b, std::function<void()> handler) {
    struct State {
        bool a = false, b = false, done = false, disposed = false;
        std::function<void()> handler;
        Disposable subA, subB;
    };
    auto state = std::make_shared<State>();
    state->handler = std::move(handler);
    auto check = [](const std::shared_ptr<State>& s) {
        if (s->a && s->b && !s->done && !s->disposed) {
            s->done = true;
            s->subA.Dispose();
            s->subB.Dispose();
            auto h = s->handler;
            h();
        }
    };
    // The subscriptions keep the pairing alive (as a reactive subscription does) until it
    // completes or is disposed; either removes them from the signals and ends the cycle.
    state->subA = a.Subscribe([state, check] {
        state->a = true;
        check(state);
    });
    state->subB = b.Subscribe([state, check] {
        state->b = true;
        check(state);
    });
    return Disposable([state] {
        state->disposed = true;
        state->subA.Dispose();
        state->subB.Dispose();
    });
}

}  // namespace TarnEngine
