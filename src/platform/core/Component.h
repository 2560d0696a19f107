#pragma once
// Base of every behaviour attached to a GameObject. The runtime calls the hooks:
//   Awake, OnEnable           when the object first becomes active (scene loads: for the whole
//                             scene, in hierarchy order, before any Start)
//   Start                     once, before the component's first FixedUpdate/Update
//   FixedUpdate               every physics step (0.02 s of game time)
//   Update, LateUpdate        every frame, LateUpdate after tweens and animators
//   OnDisable, OnDestroy      on deactivation or disabling, and on destruction
// plus trigger/collision callbacks from the physics layer and application pause/quit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), _enabled(o._enabled), _screenHooks(o._screenHooks) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // A disabled component gets no Update/FixedUpdate/LateUpdate; its routines keep running.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    // Called by Instantiate: a component type that can be copied returns a copy of itself;
    // the default cannot be cloned (Instantiate logs it and skips the component).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The three per-frame hooks do nothing here. A call that reaches one of these bodies tells
    // the runtime the component has no such hook, and it is not called for it again, so an
    // override never calls the base version (there is nothing in it to call).
    virtual void FixedUpdate() { _unusedHooks |= 1u << kFixedHook; }
    virtual void Update() { _unusedHooks |= 1u << kUpdateHook; }
    virtual void LateUpdate() { _unusedHooks |= 1u << kLateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnJointBreak(float breakForce) {}  // a joint on this object broke (N or N·m)
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

protected:
    // An idle component is passed over by the Update loop without being read at all, until it
    // calls SetUpdateIdle(false). For components whose Update has nothing to do until a call on
    // them wakes them (a stopped, empty particle system): with thousands of those the loop's
    // cost is the memory it touches, not the calls.
    void SetUpdateIdle(bool idle);
    // Update and LateUpdate that only move what is drawn (a suspension arm, a dial's needle):
    // passed over like idle ones while no renderer exists, and called again from the frame a
    // renderer appears, so each must work out its pose from the current state, not from the
    // last frame's.
    void SetScreenOnly(bool update, bool lateUpdate);

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    mutable bool _activeAndEnabled = false;       // isActiveAndEnabled(), while the epoch below holds
    mutable unsigned long long _activeEpoch = 0;  // GameObject::TreeEpoch() it was worked out at; 0: stale
    bool _awoken = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    size_t _orderIndex = 0;  // position in the runtime's update list
    enum : unsigned { kFixedHook, kUpdateHook, kLateHook, kHookCount };
    unsigned _unusedHooks = 0;        // bit per hook the component turned out not to have
    unsigned _idleHooks = 0;          // bit per hook the component asked to be passed over for
    unsigned _screenHooks = 0;        // bit per hook that only matters while something renders
    size_t _hookIndex[kHookCount]{};  // position in the runtime's list of each hook
    std::vector<std::weak_ptr<RoutineRunner>> _routines;
};

// dynamic_cast<T*>(c) for the component look-ups, remembered per concrete type: the offset of T
// in a given most-derived type never changes, while each failed dynamic_cast compares type names
// as strings (libstdc++), and a look-up tries every component of an object. A small table per T
// keyed by the type's identity; a clash just recomputes.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;  // of T from the Component, or kNone
        };
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        thread_local Entry table[64];
        const std::type_info* type = &typeid(*c);
        Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (e.type != type) {
            T* t = dynamic_cast<T*>(c);
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
            e.type = type;
        }
        return e.offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    }
}

// Convenience base that gives a component copy-based cloning for templates:
//   class Spinner : public ComponentT<Spinner> { ... };
template <typename Derived, typename Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace TarnEngine
