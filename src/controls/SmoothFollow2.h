#pragma once
// A plain follow camera for the simple vehicle: it eases toward a point `distance` behind (or
// in front of) the target and `height` above it in the target's axes, and turns to look at it.
// Metres, rates per second.
#include <functional>

#include "platform/core/Component.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame {

class SmoothFollow2 : public TarnEngine::ComponentT<SmoothFollow2> {
public:
    TarnEngine::Transform* target = nullptr;
    float distance = 3;
    float height = 3;
    float damping = 5;
    bool smoothRotation = true;
    bool followBehind = true;  // false sits in front of the target, facing it
    float rotationDamping = 10;
    float offset = 0;  // not read

    // Without a target the first simple vehicle in the scene is followed, as soon as there is
    // one; a scene may say otherwise how to find it.
    static inline std::function<TarnEngine::Transform*()> FindVehicle;

    void Start() override;
    void Update() override;
};

}  // namespace TarnGame
