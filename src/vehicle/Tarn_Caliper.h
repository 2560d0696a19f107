#pragma once
// A brake calliper: it hangs on a pivot at the wheel's centre that follows the wheel's travel,
// steering, caster and camber, but never the wheel's spin. Cosmetic: per frame, after the
// wheels have moved, and only while something renders.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class TarnWheelCollider;

class Tarn_Caliper : public TarnEngine::ComponentT<Tarn_Caliper> {
public:
    TarnEngine::Ref<TarnWheelCollider> wheelCollider;

    // The pivot's local rotation under the wheel's collider object: rest × Euler(s × caster,
    // steer, s × camber), s = −1 on the left; degrees.
    static TarnEngine::Quat PivotRotation(const TarnEngine::Quat& rest, float caster, float steer,
                                          float camber, bool left);

    TarnEngine::GameObject* pivot() const { return _newPivot.Get(); }
    // Puts the pivot on the wheel's current pose.
    void Follow();

    void Start() override;
    void LateUpdate() override;

private:
    TarnEngine::Quat _defLocalRotation{1, 0, 0, 0};
    TarnEngine::Ref<TarnEngine::GameObject> _newPivot;
};

}  // namespace TarnGame
