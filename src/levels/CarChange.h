#pragma once
// The trigger volume of a car-change point. The player's car driving in (a "Player"-tagged
// collider whose root carries a controllable Tarn_CarController) offers the point's car once
// per entry through SceneEvents::SendCarChange; leaving the volume re-arms it. Entering sets no
// switch flag: only a taken offer does (CarSwitchPrompt::SaveData).
#include <string>

#include "platform/core/Component.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame::Scenes {

class CarChange : public TarnEngine::ComponentT<CarChange> {
public:
    static constexpr const char* Tag = "Player";

    TarnEngine::Transform* newVehicleTransform = nullptr;  // the offered car, named by its index
    TarnEngine::Transform* carSpawnPosition = nullptr;     // where the new car will start
    std::string levelType;                                 // the caption of the offer

    bool entered() const { return _entered; }

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    bool _entered = false;
};

}  // namespace TarnGame::Scenes
