#pragma once
// The bot's crash test on the test track, in place of the player: from the start of a straight
// lane it drives at a wall at a set speed and holds it until the hit, lets the wreck settle,
// reports what came loose and off, then backs down the lane into the repair station behind
// the start (towed there when the wreck cannot drive) and reports once the car is whole:
//   damage parts loose N detached M
//   repaired
// It drives through the car's input feed, as a player's pedals would.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_CarController;

class CrashTestScript : public TarnEngine::Component {
public:
    enum class Phase { Idle, RunUp, Settle, Reverse, Towed, Done };

    TarnEngine::Ref<Tarn_CarController> car;
    TarnEngine::Vec3 laneStart{0};                   // where the run-up begins, facing +z along the lane
    TarnEngine::Vec3 station{0};                     // centre of the repair station behind the start
    float crashSpeed = 60;                           // km/h held into the wall
    float settleSeconds = 3;                         // s after the hit before counting
    float reverseSeconds = 30;                       // s of backing up before the wreck is towed
    std::function<void(const std::string&)> report;  // each line, without a prefix
    std::function<void()> onFinished;

    Phase phase() const { return _phase; }
    float impactKmh() const { return _impactKmh; }  // speed just before the hit

    // Moves the car to the lane start and begins the run-up.
    void Begin();
    void Update() override;
    void OnDestroy() override;

private:
    void Enter(Phase p);
    void Say(const std::string& line) const;
    float SteerToLane(float reverse) const;

    Phase _phase = Phase::Idle;
    double _phaseSince = 0;
    float _lastKmh = 0, _impactKmh = 0;
};

}  // namespace TarnGame
