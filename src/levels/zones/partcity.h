#pragma once
// An area switch between two parts of the city: the player entering hides `citypart1` and
// shows `citypart2` ("city part entered"); leaving shows both ("city part left").
#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class partcity : public TarnEngine::ComponentT<partcity> {
public:
    TarnEngine::GameObject* citypart1 = nullptr;
    TarnEngine::GameObject* citypart2 = nullptr;

    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;
};

}  // namespace TarnGame::Scenes
