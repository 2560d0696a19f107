/*
 * When the camera object is created, connects its still unconnected joint to the body of the car
 * above it, or removes the joint and the camera's own body when that cannot be done.
 */
#include "vehicle/HoodCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

using namespace TarnEngine;

void HoodCamera::Awake() {
    auto* joint = gameObject()->GetComponent<ConfigurableJoint>();
    if (!joint || joint->connectedBody()) return;
    Tarn_CarController* car = nullptr;
    // The nearest car above wins; if it has no body, the search does not go on to higher parents.
    for (Transform* t = transform()->parent(); t && !car; t = t->parent())
        car = t->gameObject()->GetComponent<Tarn_CarController>();
    if (car && car->rigid()) {
        joint->SetConnectedBody(car->rigid());
        return;
    }
    Log::Error("Hood camera of the " + transform()->root()->gameObject()->name +
               " has configurable joint with no connected body! Disabling rigid and joint of the camera.");
    Destroy(joint);
    if (auto* rb = gameObject()->GetComponent<Rigidbody>()) Destroy(rb);
}

}  // namespace TarnGame
