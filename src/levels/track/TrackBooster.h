#pragma once
// A pad on a track: a body inside it is pushed along the pad's forward until its speed along
// that direction reaches the target. Trigger volume on the same object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Rigidbody;
}

namespace TarnGame::Game {

class TrackBooster : public TarnEngine::ComponentT<TrackBooster> {
public:
    float targetSpeed = 90;   ///< km/h along the pad's forward
    float acceleration = 14;  ///< m/s² while below the target

    void OnTriggerStay(TarnEngine::Collider* other) override;

private:
    // A car touches the pad with several colliders; it is pushed once per physics step.
    TarnEngine::Ref<TarnEngine::Rigidbody> _lastBody;
    double _lastStep = -1;  // s, fixed time of the last push
};

}  // namespace TarnGame::Game
