#pragma once
// Base for process-wide service components that survive scene loads: the first instance
// registers itself (and moves its root object to the persistent scene) when it wakes up; a
// second copy, e.g. from entering the first scene again, destroys its own object.
//
//   class SoundFactory : public PersistentSingleton<SoundFactory> {
//       void Awake() override { if (!RegisterSingleton()) return; ... }
//   };
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {

template <typename T>
class PersistentSingleton : public Component {
public:
    static T* Instance() { return _instance.Get(); }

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
    bool RegisterSingleton(bool surviveLoads = true) {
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
