#include "vehicle/Tarn_SuspensionArm.h"

#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/TarnWheelCollider.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// The wheel centre's height in its collider object's frame (m; 0 at the anchor, below is < 0).
float CentreHeight(const WheelCollider& wc) {
    Vec3 centre;
    Quat pose;
    wc.GetWorldPose(centre, pose);
    return wc.transform()->InverseTransformPoint(centre).y;
}
}  // namespace

void Tarn_SuspensionArm::Start() {
    SetScreenOnly(true, false);  // the arm only shows the wheel's travel
    _orgPos = transform()->localPosition();
    _orgRot = transform()->localRotation();
    // The rest point, not the pose at start: a car spawned above the ground starts fully
    // extended, which would offset the part by the spring's whole travel for good.
    if (TarnWheelCollider* w = wheelcollider.Get())
        if (WheelCollider* wc = w->wheelCollider())
            _totalSuspensionDistance = -wc->suspensionDistance * (1 - wc->suspensionSpring.targetPosition);
    _started = true;
}

float Tarn_SuspensionArm::Travel() const {
    TarnWheelCollider* w = wheelcollider.Get();
    WheelCollider* wc = w ? w->wheelCollider() : nullptr;
    return wc ? CentreHeight(*wc) - _totalSuspensionDistance : 0;
}

void Tarn_SuspensionArm::Update() {
    Follow();
}

void Tarn_SuspensionArm::Follow() {
    TarnWheelCollider* w = wheelcollider.Get();
    if (!_started || !w || !w->isActiveAndEnabled()) return;
    transform()->SetLocalPosition(_orgPos);
    transform()->SetLocalRotation(_orgRot);
    const float delta = Travel();
    static const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    const Vec3 a = axes[static_cast<int>(axis)];
    if (suspensionType == SuspensionType::Position)
        transform()->SetLocalPosition(_orgPos + _orgRot * a * delta);
    else
        transform()->SetLocalRotation(_orgRot * Quaternion::AngleAxis(delta * angleFactor - offsetAngle, a));
}

}  // namespace TarnGame
