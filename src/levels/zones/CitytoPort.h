#pragma once
// An area switch at the way into the port: the player entering hides the `city` and its
// `traffic` and shows the `airport`; leaving does the reverse.
#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class CitytoPort : public TarnEngine::ComponentT<CitytoPort> {
public:
    TarnEngine::GameObject* city = nullptr;
    TarnEngine::GameObject* traffic = nullptr;
    TarnEngine::GameObject* airport = nullptr;

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    void InPort(bool inPort);
};

}  // namespace TarnGame::Scenes
