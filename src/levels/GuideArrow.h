#pragma once
// A floating arrow above the player's car that points at the level's next checkpoint (the
// spot at the end), turning only about the vertical. Hidden while there is no car or no
// checkpoint left, and while the car is within `hideWithin` of the target, where the target
// itself is in plain view.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CheckpointManager;

class GuideArrow : public TarnEngine::ComponentT<GuideArrow> {
public:
    TarnEngine::Ref<CheckpointManager> _checkpoints;  // unset: the active level's chain
    TarnEngine::Ref<TarnEngine::GameObject> _visual;  // the arrow mesh, pointing along +z
    float height = 2.1f;                              // m above the car's origin
    float hideWithin = 4.0f;                          // m (ground distance) to the target

    void LateUpdate() override;
    bool Showing() const;
};

}  // namespace TarnGame::Game
