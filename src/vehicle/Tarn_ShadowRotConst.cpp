/*
 * Awake finds the car's object once; each Update then sets a world rotation of 90° pitch plus the
 * car's yaw, discarding its pitch and roll.
 */
#include "vehicle/Tarn_ShadowRotConst.h"

#include "platform/core/GameObject.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_ShadowRotConst::Awake() {
    if (auto* car = gameObject()->GetComponentInParent<Tarn_CarController>()) _root = car->gameObject();
}

void Tarn_ShadowRotConst::Update() {
    GameObject* root = _root.Get();
    if (!root) return;
    transform()->SetRotation(Quaternion::Euler({90, root->transform.eulerAngles().y, 0}));
}

}  // namespace TarnGame
