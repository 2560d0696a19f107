#pragma once
// Static-bus event: subscribers are called in subscription order over a snapshot taken at
// the start of a raise, so a subscriber may subscribe, unsubscribe or raise again meanwhile.
// A subscriber removed during a raise is not called later in that raise (its owner may be
// gone). A raise with no subscriber does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace TarnEngine {

// Token returned by Subscribe; pass it back to Unsubscribe. 0 is never a valid token.
using SubscriptionId = std::uint64_t;

namespace detail {
inline SubscriptionId NextSubscriptionId() {
    static SubscriptionId next = 0;
    return ++next;
}
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{detail::NextSubscriptionId(), std::move(handler), true});
        _entries.push_back(entry);
        return entry->id;
    }

    bool Unsubscribe(SubscriptionId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() {
        for (auto& e : _entries) e->live = false;
        _entries.clear();
    }
    std::size_t SubscriberCount() const { return _entries.size(); }
    bool HasSubscribers() const { return !_entries.empty(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace TarnEngine
