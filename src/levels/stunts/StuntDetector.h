#pragma once
// The common part of the drift and jump detectors: one StuntRun scored frame by frame, its
// three events, and the best kept under "<prefix>" + car index. The best is loaded on creation
// and stored only when a stunt ends above it.
#include <string>
#include <string_view>

#include "levels/stunts/StuntRun.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnGame::Game {

class StuntDetector : public TarnEngine::Component {
public:
    int carIndex = -1;  ///< key suffix; -1: the stored "CarIndex" (the car spawned)

    TarnEngine::Event<float> scoreChanged;  // current score, every frame of a stunt
    TarnEngine::Event<bool> bestBeaten;     // true once the best is passed; false at the end
    TarnEngine::Event<> stuntStopped;

    bool InProgress() const { return _run.inProgress; }
    float AllTimeBest() const { return _run.allTimeBest; }
    float CurrentScore() const { return _run.score; }
    // The best score that ended since this car was spawned (what a run's report shows).
    float BestThisRun() const { return _bestThisRun; }

protected:
    // Reads the best stored under keyPrefix + car index, with the gain and the end delay.
    void LoadBest(std::string_view keyPrefix, float gainPerSecond, float endDelay);
    // One frame: scoring or not; raises the events and stores a new best.
    void Step(bool scoring, float dt);

private:
    StuntRun _run;
    std::string _key;
    float _bestThisRun = 0;
};

}  // namespace TarnGame::Game
