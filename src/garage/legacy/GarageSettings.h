#pragma once
// Hides a camera rig while a garage scene is active (a scene whose name contains garageSceneName).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Menu {

class GarageSettings : public TarnEngine::ComponentT<GarageSettings> {
public:
    std::string garageSceneName = "Garage";
    TarnEngine::Ref<TarnEngine::GameObject> cameraParent;

    void Start() override;
};

}  // namespace TarnGame::Menu
