#pragma once
// A trigger volume that transports any car entering it to the spawn point.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_Teleporter : public TarnEngine::Component {
public:
    TarnEngine::Transform* spawnPoint = nullptr;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    // The car a collider belongs to (through its body or its parents), or null.
    static Tarn_CarController* CarOf(TarnEngine::Collider* c);
};

}  // namespace TarnGame
