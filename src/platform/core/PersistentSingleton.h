#pragma once
// The one way to reach a shared component. The first instance registers itself when it wakes
// up; a second copy, e.g. from entering the first scene again, destroys its own object.
//   Persistent     a process-wide service: registering moves its root object to the
//                  persistent scene, so it survives scene loads.
//   Scene          one per scene; it goes with its scene (the handle is weak, so an instance
//                  of an unloaded scene is never handed out).
//   SceneOnDemand  as Scene, and Instance() finds the scene's active one or makes one on an
//                  object named after the type (T::TypeName()). Existing() never makes one.
//
//   class SoundFactory : public PersistentSingleton<SoundFactory> {
//       void Awake() override { if (!RegisterSingleton()) return; ... }
//   };
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {

enum class SingletonLife { Persistent, Scene, SceneOnDemand };

template <typename T, SingletonLife Life = SingletonLife::Persistent>
class PersistentSingleton : public Component {
public:
    static T* Instance() {
        if constexpr (Life == SingletonLife::SceneOnDemand) {
            if (T* live = _instance.Get(); live && !live->IsDestroyPending()) return live;
            auto& rt = Runtime::Get();
            T* found = rt.template FindObjectOfType<T>();
            if (!found) found = GameObject::Create(T::TypeName())->template AddComponent<T>();
            _instance = found;
            _serving = found;
        }
        return _instance.Get();
    }
    // The serving instance without making one (null when none lives).
    static T* Existing() { return _instance.Get(); }

    ~PersistentSingleton() override {
        // Compared by the base's address: the T part is already destroyed here, so this must
        // not be cast to T.
        if (_serving == this) {
            _instance.Reset();
            _serving = nullptr;
        }
    }

protected:
    // True for the instance that now serves; false for a duplicate (its object is destroyed
    // at the end of the phase, so the caller should return at once).
    bool RegisterSingleton(bool surviveLoads = Life == SingletonLife::Persistent) {
        T* self = static_cast<T*>(this);
        if (T* existing = _instance.Get(); existing && existing != self && !existing->IsDestroyPending()) {
            _isDuplicate = true;
            Runtime::Get().Destroy(gameObject());
            return false;
        }
        _instance = self;
        _serving = this;
        if (surviveLoads) Runtime::Get().DontDestroyOnLoad(gameObject()->transform.root()->gameObject());
        return true;
    }
    bool IsDuplicate() const { return _isDuplicate; }

private:
    static inline Ref<T> _instance;
    static inline const PersistentSingleton* _serving = nullptr;  // the base of _instance
    bool _isDuplicate = false;
};

}  // namespace TarnEngine
