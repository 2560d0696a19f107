/*
 * Start applies the centre of mass, then Update walks the wheels by index, posing each model from
 * its collider and driving the wheel while isActive is set.
 */
#include "levels/Trailer.h"

#include "levels/FlashLight.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void Trailer::Start() {
    // The body is reached through the first wheel, so with no wheels or an empty first slot
    // centerOfMass is not applied.
    if (!Wheel_Colliders.empty() && Wheel_Colliders[0])
        if (Rigidbody* body = Wheel_Colliders[0]->attachedRigidbody()) body->SetCenterOfMass(centerOfMass);
    // The engine's bodies are drawn where the last step left them; there is no interpolation flag.
    rigid = gameObject()->GetComponent<Rigidbody>();
}

void Trailer::Update() {
    for (size_t i = 0; i < Wheel_Colliders.size(); ++i) {
        WheelCollider* wheel = Wheel_Colliders[i].Get();
        if (!wheel) continue;
        // The model list may be shorter or have gaps; such a wheel still gets its torque.
        if (GameObject* model = i < Wheel_Transforms.size() ? Wheel_Transforms[i].Get() : nullptr) {
            Vec3 p;
            Quat q;
            wheel->GetWorldPose(p, q);
            model->transform.SetPositionAndRotation(p, q);
        }
        // A wheel off the ground gets zero, so the torque does not spin it up in the air.
        if (isActive) wheel->motorTorque = wheel->isGrounded() ? kCreepTorque : 0.0f;
    }
}

void Trailer::SetActive(bool value) {
    isActive = value;
    if (auto* guide = gameObject()->GetComponent<FlashLight>()) guide->isActive = value;
    if (auto* joint = gameObject()->GetComponent<ConfigurableJoint>()) joint->SetEnableCollision(value);
}

}  // namespace TarnGame::Game
