#pragma once
// Records the player car's run for its ghost: from the first physics step after "GO!" it keeps,
// every step, the pedal and steering values the car drove with and its pose. Finish() closes
// the run with the time and a hash of the car's state.
#include "levels/ghost/GhostRun.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class GhostRecorder : public TarnEngine::ComponentT<GhostRecorder> {
public:
    GhostRun run;
    bool recording = true;  ///< off: steps are not kept (the registry's Stop)

    void Awake() override;
    void FixedUpdate() override;
    // Ends the run at this step: its time and the car's state hash; later steps are not kept.
    void Finish(std::int64_t finishMs);
    bool Finished() const { return _finished; }
    // Starts a new run from the next "GO!" (the registry's Record).
    void Restart();

private:
    TarnEngine::Ref<Tarn_CarController> _car;
    bool _finished = false;
};

// Feeds a recorded run back into the player car, step for step from "GO!": until then the car's
// holder (the countdown, or a waypoint driver as when it was recorded) keeps it; from the first
// free step on, the recording drives it and a waypoint driver on the car is switched off.
class GhostReplayer : public TarnEngine::ComponentT<GhostReplayer> {
public:
    GhostRun run;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    bool Done() const { return _next >= run.steps.size(); }

private:
    void Apply(const GhostStep& s);
    TarnEngine::Ref<Tarn_CarController> _car;
    std::size_t _next = 0;  // index of the step written for the coming physics step
    bool _started = false;
};

// Draws a stored run as a see-through car that follows the recorded poses, starting at "GO!"
// of the player car it races.
class GhostCar : public TarnEngine::ComponentT<GhostCar> {
public:
    GhostRun run;
    TarnEngine::Ref<Tarn_CarController> player;  ///< the car whose "GO!" starts the ghost
    void FixedUpdate() override;
    std::size_t StepShown() const { return _step; }

private:
    std::size_t _step = 0;
    bool _started = false;
};

}  // namespace TarnGame::Game
