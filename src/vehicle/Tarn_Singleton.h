#pragma once
// One instance per scene, created on demand: the stored instance while it lives, else the first
// active T in the scene, else a new object named after the type carrying a new T. The handle is
// weak, so an instance from a scene that was unloaded is never handed out.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame {

template <typename T>
class Tarn_Singleton : public TarnEngine::Component {
public:
    static T* Instance() {
        if (T* live = _instance.Get(); live && !live->IsDestroyPending()) return live;
        auto& rt = TarnEngine::Runtime::Get();
        T* found = rt.template FindObjectOfType<T>();
        if (!found) found = TarnEngine::GameObject::Create(T::TypeName())->template AddComponent<T>();
        _instance = found;
        return found;
    }
    // The stored instance without creating one (null when none lives).
    static T* Existing() { return _instance.Get(); }

private:
    static inline TarnEngine::Ref<T> _instance;
};

}  // namespace TarnGame
