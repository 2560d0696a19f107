#pragma once
// An area switch: the player entering shows `city`, `container` and `level`; leaving hides
// all three (parts of the map that only matter near the zone).
#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class citycoll : public TarnEngine::ComponentT<citycoll> {
public:
    TarnEngine::GameObject* city = nullptr;
    TarnEngine::GameObject* container = nullptr;
    TarnEngine::GameObject* level = nullptr;

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    void Show(bool shown);
};

}  // namespace TarnGame::Scenes
