#pragma once
// A hitch point: a trigger volume on a car (the tow ball) or on a trailer (the coupler). When
// a trailer's point touches a car's point, the trailer holding the joint above it hooks onto
// that car.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_TrailerAttachPoint : public TarnEngine::ComponentT<Tarn_TrailerAttachPoint> {
public:
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    // Authoring default: a trigger box when the object has no collider.
    void Reset();
};

}  // namespace TarnGame
