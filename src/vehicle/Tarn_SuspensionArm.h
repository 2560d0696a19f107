#pragma once
// A suspension part that follows its wheel's travel: a `Position` part slides along one of its
// own axes by the travel (m), a `Rotation` part turns about one of its local axes by
// travel × angleFactor − offsetAngle degrees. Travel is measured from the suspension's rest
// point (where the car kit places the part), positive as the wheel rises. Cosmetic: per frame,
// only while something renders.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnGame {

class TarnWheelCollider;

class Tarn_SuspensionArm : public TarnEngine::ComponentT<Tarn_SuspensionArm> {
public:
    enum class SuspensionType { Position = 0, Rotation = 1 };
    enum class Axis { X = 0, Y = 1, Z = 2 };

    TarnEngine::Ref<TarnWheelCollider> wheelcollider;
    SuspensionType suspensionType = SuspensionType::Position;
    Axis axis = Axis::X;
    float offsetAngle = 30;   // degrees
    float angleFactor = 150;  // degrees per metre of travel

    // How far the wheel has risen above its rest point (m).
    float Travel() const;
    // Puts the part where this travel puts it.
    void Follow();

    void Start() override;
    void Update() override;

private:
    TarnEngine::Vec3 _orgPos{0};
    TarnEngine::Quat _orgRot{1, 0, 0, 0};
    float _totalSuspensionDistance = 0;  // rest height of the wheel centre under its anchor (m, < 0)
    bool _started = false;
};

}  // namespace TarnGame
