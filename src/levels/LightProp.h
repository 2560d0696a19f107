#pragma once
// A light loose prop (a cone): when a heavier moving body (a car) strikes it, it is thrown off
// the way a real one is, ahead of the bumper, away from the car's centre line and up, with a
// tumble; and should it still rest against a body that keeps pushing it, it is pushed off to the
// side. Without this a flat bumper carries the prop along at the car's speed. Put it on the
// prop's body object.
#include "platform/core/Component.h"

namespace TarnGame::Game {

class LightProp : public TarnEngine::ComponentT<LightProp> {
public:
    float throwFactor = 1.35f;    // the prop leaves at this many times the striker's speed
    float sideSpeed = 2.5f;       // m/s away from the striker's centre line
    float liftSpeed = 1.5f;       // m/s up
    float minStrikeSpeed = 1.5f;  // m/s of closing speed below which it is only pushed
    float pushedSeconds = 0.3f;   // s of resting on a moving body before it is shoved aside

    void OnCollisionEnter(const TarnEngine::Collision& collision) override;
    void OnCollisionStay(const TarnEngine::Collision& collision) override;
    void OnCollisionExit(const TarnEngine::Collision& collision) override;

private:
    void Throw(const TarnEngine::Collision& collision, float scale);
    float _pushedFor = 0;
};

}  // namespace TarnGame::Game
