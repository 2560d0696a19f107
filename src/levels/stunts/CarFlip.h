#pragma once
// Puts the player car back on its wheels: lifted by _shiftOffset and turned upright, keeping
// only its heading; its motion is stopped. Bound to a HUD button and to a key.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

class CarFlip : public TarnEngine::ComponentT<CarFlip> {
public:
    TarnEngine::Vec3 _shiftOffset{0, 1.5f, 0};  ///< m added to the car's position
    float upsideDownAfter = 3;                  ///< s on its roof (or side) before the HUD offers the flip

    void Flip();
    // Whether the player car lies on its roof or side (its up tilted past 70 degrees).
    static bool IsUpsideDown(const TarnEngine::Quat& rotation);
    // Seconds the car has been lying on its roof or side.
    float UpsideDownSeconds() const { return _upsideDown; }

    void Update() override;

private:
    float _upsideDown = 0;
};

}  // namespace TarnGame::Game
