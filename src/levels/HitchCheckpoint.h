#pragma once
// The first checkpoint of a trailer level: it sits on the trailer's coupler (so the guide
// points there) and is passed when the player's car hooks that trailer.
#include "levels/CheckpointChecker.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}
namespace TarnGame {
class TruckTrailer;
}

namespace TarnGame::Game {

class HitchCheckpoint : public TarnEngine::ComponentT<HitchCheckpoint, CheckpointChecker> {
public:
    TarnEngine::Ref<TruckTrailer> trailer;
    TarnEngine::Ref<TarnEngine::GameObject> visual;  // the marker over the coupler, hidden once passed

    bool Passed() const { return _passed; }
    void Update() override;

private:
    bool _passed = false;
};

}  // namespace TarnGame::Game
