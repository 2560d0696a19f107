#pragma once
// Before a car-change point: the player's car (a "Player" collider under a root tagged
// "Player") driving in shows `carSwitchNotice`; driving out hides it again, so the notice
// does not stay over the road once the point is passed.
#include <string_view>

#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class CarSwitchNoticeTrigger : public TarnEngine::ComponentT<CarSwitchNoticeTrigger> {
public:
    static constexpr std::string_view Tag = "Player";
    TarnEngine::GameObject* carSwitchNotice = nullptr;

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    static bool IsPlayer(const TarnEngine::Collider* other);
};

}  // namespace TarnGame::Scenes
