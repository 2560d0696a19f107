#include "vehicle/Tarn_TrailerAttachPoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_TrailerAttachPoint::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->GetComponent<Tarn_TrailerAttachPoint>()) return;
    auto* car = other->gameObject()->GetComponentInParent<Tarn_CarController>();
    if (!car) return;
    // The trailer that holds the hitch joint above this point; a point without one (the car's
    // own) does nothing.
    auto* joint = gameObject()->GetComponentInParent<ConfigurableJoint>();
    if (!joint) return;
    if (auto* trailer = joint->gameObject()->GetComponentInParent<TruckTrailer>())
        trailer->AttachTrailer(car);
}

void Tarn_TrailerAttachPoint::Reset() {
    if (gameObject()->GetComponent<Collider>()) return;
    gameObject()->AddComponent<BoxCollider>()->SetIsTrigger(true);
}

}  // namespace TarnGame
