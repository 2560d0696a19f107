/*
 * Queues callbacks and runs them from a pump component's Update. Post and PostAfter stamp an item
 * with the current frame and a due time, and Drain later runs those that meet both conditions. One
 * mutex guards the queue, and it is released before a callback runs.
 */
#include "platform/sdk/SdkDispatcher.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace TarnEngine {

namespace {

struct Item {
    long long postedFrame;
    double dueRealtime;
    std::function<void()> fn;
};

std::mutex g_mutex;
std::vector<Item> g_items;

// The persistent object that drains the queue every frame.
class SdkCallbackPump : public Component {
public:
    void Update() override { SdkDispatcher::Drain(); }
    void OnDestroy() override {
        // The runtime (or this object) is going away: callbacks would reach dead objects.
        SdkDispatcher::Clear();
    }
};

Ref<SdkCallbackPump> g_pump;

void Enqueue(double delay, std::function<void()> fn) {
    if (!fn) return;
    if (!Runtime::Exists()) {
        Log::Warning("SDK callback dropped: no runtime is running");
        return;
    }
    // Comes before the lock, so no engine object is created while the queue is held.
    SdkDispatcher::EnsurePump();
    std::lock_guard lock(g_mutex);
    // Posted in frame 10 at 5.0 s with a delay of 0.3, an item runs in the first drain from frame
    // 11 on that sees 5.3 s or more. A negative delay counts as zero.
    g_items.push_back(
        {Time::frameCount(), Time::realtimeSinceStartup() + (delay > 0 ? delay : 0), std::move(fn)});
}

}  // namespace

void SdkDispatcher::Post(std::function<void()> fn) {
    Enqueue(0, std::move(fn));
}
void SdkDispatcher::PostAfter(double delaySeconds, std::function<void()> fn) {
    Enqueue(delaySeconds, std::move(fn));
}

void SdkDispatcher::EnsurePump() {
    if (g_pump || !Runtime::Exists()) return;
    GameObject* go = GameObject::Create("SdkCallbacks");
    DontDestroyOnLoad(go);
    g_pump = go->AddComponent<SdkCallbackPump>();
}

void SdkDispatcher::Drain() {
    const long long frame = Time::frameCount();
    const double now = Time::realtimeSinceStartup();
    // Due callbacks are moved out and run after the lock is released: the mutex is not recursive,
    // so a callback that posts would otherwise lock it twice. Those due together keep their
    // posting order.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(g_mutex);
        std::vector<Item> keep;
        for (auto& item : g_items) {
            if (item.postedFrame < frame && item.dueRealtime <= now)
                due.push_back(std::move(item.fn));
            else
                keep.push_back(std::move(item));
        }
        g_items = std::move(keep);
    }
    // Items posted by these callbacks are stamped with this frame and wait for the next one.
    for (auto& fn : due) fn();
}

std::size_t SdkDispatcher::Pending() {
    std::lock_guard lock(g_mutex);
    return g_items.size();
}

void SdkDispatcher::Clear() {
    // Swapped out so that the callbacks and what they captured are destroyed after the lock is
    // released; a destructor that posts would otherwise block.
    std::vector<Item> dropped;
    {
        std::lock_guard lock(g_mutex);
        dropped.swap(g_items);
    }
}

}  // namespace TarnEngine
