#pragma once
// On creation hides the city's car-change container in the city levels ("CityLevels" stored
// under _modePrefName): a level is driven in the car it started with. Every other mode shows it.
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class CarContainerChecker : public TarnEngine::ComponentT<CarContainerChecker> {
public:
    TarnEngine::GameObject* _carContainer = nullptr;
    std::string _modePrefName{PrefsKeys::CurrentScene};
    std::string _defaultMode = "Levels";

    void Awake() override;
};

}  // namespace TarnGame::Scenes
