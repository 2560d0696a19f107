/*
 * Keeps a component's own state in step with the Runtime: its enabled flag, the hooks to be passed
 * over, and its routines. Setters return early when nothing changes and otherwise notify the
 * Runtime only if the component is attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {

Component::~Component() {
    // A runner may be owned elsewhere and outlive this component, which it was given a pointer to,
    // so it is stopped here.
    for (auto& w : _routines)
        if (auto r = w.lock()) r->Stop();
}

Transform* Component::transform() const {
    return _gameObject ? &_gameObject->transform : nullptr;
}
const std::string& Component::name() const {
    return _gameObject->name;
}
const std::string& Component::tag() const {
    return _gameObject->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return _gameObject && _gameObject->tag == t;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Marks the cached answer stale before the Runtime is told, so a query made during that call
    // sees the new flag.
    _activeEpoch = 0;
    if (_gameObject) Runtime::Get().OnComponentEnabledChanged(this);
}

void Component::SetUpdateIdle(bool idle) {
    if (idle == ((_idleHooks >> kUpdateHook) & 1u)) return;
    // The test above showed that the bit differs, so flipping it sets the wanted value.
    _idleHooks ^= 1u << kUpdateHook;
    if (_gameObject && Runtime::Exists()) Runtime::Get().HookSkipChanged(this);
}

void Component::SetScreenOnly(bool update, bool lateUpdate) {
    // With kUpdateHook 1 and kLateHook 2, asking for both gives 2 | 4 = 6.
    const unsigned bits = (update ? 1u << kUpdateHook : 0u) | (lateUpdate ? 1u << kLateHook : 0u);
    if (bits == _screenHooks) return;
    _screenHooks = bits;
    if (_gameObject && Runtime::Exists()) Runtime::Get().HookSkipChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // Asked many times a step (a wheel's rpm, the driving aids): remembered until the enabled
    // flag or the tree changes, so the answer costs one read of the component.
    if (_activeEpoch != GameObject::TreeEpoch()) {
        const Scene* s =
            _enabled && _gameObject && _gameObject->activeInHierarchy() ? _gameObject->scene() : nullptr;
        // An object without a scene, or in one not yet loaded, counts as inactive.
        _activeAndEnabled = s && s->isLoaded();
        _activeEpoch = GameObject::TreeEpoch();
    }
    return _activeAndEnabled;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!_gameObject || !_gameObject->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (_gameObject ? _gameObject->name : std::string("?")) + "' is inactive!");
        return {};
    }
    auto runner = std::make_shared<RoutineRunner>(this, routine.Release());
    // Forget finished routines so the list stays short.
    std::erase_if(_routines, [](const std::weak_ptr<RoutineRunner>& w) {
        auto r = w.lock();
        return !r || r->Done();
    });
    _routines.push_back(runner);
    Runtime::Get().AddRoutine(runner);
    // Runs the routine up to its first suspension before returning. It is registered first, so the
    // list and the Runtime already know it if its code stops all routines.
    runner->Resume();
    return RoutineHandle(runner);
}

void Component::StopAllRoutines() {
    // The list is moved out first, so a change to _routines while routines are being stopped
    // cannot disturb this loop.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& w : routines)
        if (auto r = w.lock()) r->Stop();
}

}  // namespace TarnEngine
