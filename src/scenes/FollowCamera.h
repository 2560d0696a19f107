#pragma once
// A chase view behind the player's car, eased so bumps do not shake it. Scaled time: a paused
// game holds the view. The car is found by the "Player" tag when not given (it is spawned after
// the scene is built).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_CarController;

class FollowCamera : public TarnEngine::ComponentT<FollowCamera> {
public:
    TarnEngine::Ref<Tarn_CarController> car;
    float distance = 7.5f, height = 3.2f;  // m behind and above the car
    void LateUpdate() override;

private:
    bool _placed = false;
};

}  // namespace TarnGame
