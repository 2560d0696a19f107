#pragma once
// An event a component exposes for its scene builder to wire: authored actions (set up once,
// each bound to a target object that may be destroyed later) plus listeners code adds and
// removes at run time. Invoke calls the authored actions in the order they were added, then
// the listeners in theirs, over a snapshot (a handler may add, remove or invoke meanwhile; one
// removed during an invoke is not called later in it). An action whose target is gone is
// skipped. A copy (component cloning) keeps the authored actions and drops the listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace TarnEngine {

using ListenerId = std::uint64_t;  // 0 is never a valid id

template <typename... Args>
class AuthoredEvent {
public:
    using Handler = std::function<void(Args...)>;

    AuthoredEvent() = default;
    AuthoredEvent(const AuthoredEvent& o) : _authored(o._authored) {}
    AuthoredEvent& operator=(const AuthoredEvent& o) {
        if (this != &o) {
            _authored = o._authored;
            ClearListeners();
        }
        return *this;
    }

    // Authored action bound to target: skipped once target is destroyed. A null target means
    // the action has no owner and always runs. An empty action is not kept: it would throw
    // when invoked.
    void AddAuthored(const Object* target, Handler action) {
        if (!action) return;
        Authored a;
        a.action = std::move(action);
        if (target) {
            a.token = target->LifeToken();
            a.hasTarget = true;
        }
        _authored.push_back(std::move(a));
    }
    int AuthoredCount() const { return static_cast<int>(_authored.size()); }

    ListenerId AddListener(Handler handler) {
        if (!handler) return 0;
        auto e = std::make_shared<Entry>(Entry{++NextId(), std::move(handler), true});
        _listeners.push_back(e);
        return e->id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                _listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes the run-time listeners only; authored actions stay, as they do in the editor.
    void RemoveAllListeners() { ClearListeners(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        if (!_authored.empty()) {
            auto authored = _authored;
            for (auto& a : authored)
                if (!a.hasTarget || !a.token.expired()) a.action(args...);
        }
        if (_listeners.empty()) return;
        auto snapshot = _listeners;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

private:
    struct Authored {
        Handler action;
        std::weak_ptr<char> token;
        bool hasTarget = false;
    };
    struct Entry {
        ListenerId id;
        Handler handler;
        bool live;
    };
    static ListenerId& NextId() {
        static ListenerId next = 0;
        return next;
    }
    void ClearListeners() {
        for (auto& e : _listeners) e->live = false;
        _listeners.clear();
    }

    std::vector<Authored> _authored;
    std::vector<std::shared_ptr<Entry>> _listeners;
};

}  // namespace TarnEngine
