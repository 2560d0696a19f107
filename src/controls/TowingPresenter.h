#pragma once
// Shows an object (the trailer detach button) only while the player's car tows a trailer.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class TowingPresenter : public TarnEngine::ComponentT<TowingPresenter> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> target;

    void Update() override;
};

}  // namespace TarnGame
