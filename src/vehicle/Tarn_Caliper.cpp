/*
 * Start builds a pivot under the wheel's collider object and hangs the calliper on it; from then
 * on LateUpdate re-poses only the pivot, and the calliper is carried along.
 */
#include "vehicle/Tarn_Caliper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/TarnWheelCollider.h"

namespace TarnGame {
using namespace TarnEngine;

Quat Tarn_Caliper::PivotRotation(const Quat& rest, float caster, float steer, float camber, bool left) {
    const float s = left ? -1.0f : 1.0f;
    // The angles apply within the rest frame. Caster 5, steer 20 and camber 2 give Euler(-5, 20,
    // -2) on the left and Euler(5, 20, 2) on the right.
    return rest * Quaternion::Euler(s * caster, steer, s * camber);
}

void Tarn_Caliper::Start() {
    TarnWheelCollider* wheel = wheelCollider.Get();
    WheelCollider* wc = wheel ? wheel->wheelCollider() : nullptr;
    if (!wc) {
        Log::Error("WheelCollider is not selected for this caliper named " + gameObject()->name);
        SetEnabled(false);
        return;
    }
    // The pivot starts on the wheel's centre, so the calliper keeps its place around the wheel
    // as the pivot follows that centre.
    GameObject* pivot = GameObject::Create("Pivot_" + gameObject()->name, wc->gameObject());
    Vec3 centre;
    Quat pose;
    wc->GetWorldPose(centre, pose);
    pivot->transform.SetPositionAndRotation(centre, wc->transform()->rotation());
    transform()->SetParent(&pivot->transform, true);
    // Follow builds each rotation from this fixed rest, never from the current one, so the angles
    // do not add up frame after frame.
    _defLocalRotation = pivot->transform.localRotation();
    _newPivot = pivot;
    SetScreenOnly(false, true);  // from here on it only shows the wheel's pose
}

void Tarn_Caliper::LateUpdate() {
    Follow();
}

void Tarn_Caliper::Follow() {
    TarnWheelCollider* wheel = wheelCollider.Get();
    WheelCollider* wc = wheel ? wheel->wheelCollider() : nullptr;
    GameObject* pivot = _newPivot.Get();
    // Follow is public and may run before Start has made the pivot.
    if (!wc || !pivot || !wheel->wheelModel) return;
    Vec3 centre;
    Quat pose;
    wc->GetWorldPose(centre, pose);
    pivot->transform.SetPosition(centre);
    pivot->transform.SetLocalRotation(
        PivotRotation(_defLocalRotation, wheel->caster, wc->steerAngle, wheel->camber, wheel->isLeft()));
}

}  // namespace TarnGame
