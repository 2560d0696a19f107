#pragma once
// Moves a kinematic track obstacle on a fixed cycle: a hammer swinging across the deck about
// the object's forward axis, or a bar turning about its up axis. Driven from the physics step
// with its own clock, so a run replays the same way whatever the frame rate.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

class TrackMover : public TarnEngine::ComponentT<TrackMover> {
public:
    enum class Motion { Swing, Spin };
    Motion motion = Motion::Swing;
    float period = 3;      ///< s per full swing (there and back) or per turn
    float amplitude = 60;  ///< degrees either side of hanging straight down (swing)
    float phase = 0;       ///< 0..1 of a cycle at the start

    void Start() override;
    void FixedUpdate() override;
    // Angle in degrees at `seconds` into the cycle.
    float AngleAt(double seconds) const;

private:
    TarnEngine::Quat _rest{1, 0, 0, 0};
    double _clock = 0;  // s of physics time since start
};

}  // namespace TarnGame::Game
