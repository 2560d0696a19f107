#pragma once
// On the player car: entering a trigger volume tagged as a death zone (water, a drop off the
// map) raises GameplayEvents::OnDeathZoneEnter; the car spawner puts the car back.
#include <string>

#include "platform/core/Component.h"

namespace TarnGame::Game {

class DeathZoneCollision : public TarnEngine::ComponentT<DeathZoneCollision> {
public:
    std::string _deathZoneTag = "DeathZone";

    void OnTriggerEnter(TarnEngine::Collider* other) override;
};

}  // namespace TarnGame::Game
