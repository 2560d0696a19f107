#pragma once
// Confetti over a finish: `_confeti` is hidden on start and shown when anything drives into
// the zone; each entry bursts its particles again.
#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Scenes {

class Confeti : public TarnEngine::ComponentT<Confeti> {
public:
    TarnEngine::GameObject* _confeti = nullptr;

    void Start() override;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
};

}  // namespace TarnGame::Scenes
