#pragma once
// Reactive pieces the boot flow needs: a subject without payload, the pairing of the first
// signal of two subjects, and subscriptions released together.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace TarnEngine {

// A subscription that can be released once; releasing twice is harmless.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> release) : _release(std::move(release)) {}
    Disposable(Disposable&& o) noexcept : _release(std::move(o._release)) { o._release = nullptr; }
    Disposable& operator=(Disposable&& o) noexcept {
        if (this != &o) {
            Dispose();
            _release = std::move(o._release);
            o._release = nullptr;
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() = default;  // not released on destruction: callers dispose explicitly

    void Dispose() {
        if (_release) {
            auto r = std::move(_release);
            _release = nullptr;
            r();
        }
    }
    bool IsDisposed() const { return !_release; }

private:
    std::function<void()> _release;
};

// Subscriptions disposed together (on destroy, typically).
class Disposables {
public:
    void Add(Disposable d) { _items.push_back(std::move(d)); }
    Disposables& operator+=(Disposable d) {
        Add(std::move(d));
        return *this;
    }
    void Dispose() {
        auto items = std::move(_items);
        _items.clear();
        for (auto& d : items) d.Dispose();
    }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
};

// A subject without payload: Fire() calls the current subscribers; a subscriber that comes
// after a fire does not get it.
class Signal {
public:
    Signal() : _event(std::make_shared<Event<>>()) {}
    Disposable Subscribe(std::function<void()> handler);
    void Fire() { _event->Raise(); }
    std::size_t SubscriberCount() const { return _event->SubscriberCount(); }

private:
    std::shared_ptr<Event<>> _event;  // shared so a Disposable outliving the signal stays safe
};

// Calls handler once both signals have fired at least once since the subscription, in either
// order (the first signal of each is paired; later signals are ignored).
Disposable Zip(Signal& a, Signal& b, std::function<void()> handler);

}  // namespace TarnEngine
