#pragma once
// An ordinary gate: a trigger volume on this object. When the "Player" enters it the gate
// reports at once, then flicks wider by _resizeExtent (0.1 s), shrinks to nothing (0.2 s)
// and hides.
#include "levels/CheckpointChecker.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame::Game {

class DefaultCheckpoint : public CheckpointChecker {
public:
    float _resizeExtent = 10;  // local x units added before the gate shrinks away
    // What the animation scales; the own transform unless the builder points it at the
    // gate's visual (so the trigger volume itself never degenerates to zero size).
    TarnEngine::Transform* _transform = nullptr;

    void Awake() override;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnDestroy() override;

private:
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::Game
