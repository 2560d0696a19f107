#pragma once
// Mount point of the hood view among a car's children. A mount with its own rigid body joined
// to the car by a configurable joint sways with the body; on creation a joint without a
// connected body is connected to the car, or (no car above it) removed with its body.
#include "platform/core/Component.h"

namespace TarnGame {

class HoodCamera : public TarnEngine::Component {
public:
    void Awake() override;
};

}  // namespace TarnGame
