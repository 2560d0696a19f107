#pragma once
// Older level clocks and result buttons kept for scenes that still use them: a stopwatch
// label (Timer), a minute/second countdown that reports a time-out to the parking manager on
// its object (TimeDown), and the result menu's buttons (Success).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class ParkingManager;

class Timer : public TarnEngine::ComponentT<Timer> {
public:
    TarnEngine::Ref<TarnEngine::Text> timerLabel;
    float timecount = 0, time = 0, starttime = 0;  // seconds
    int fraction = 0, minutes = 0, seconds = 0;    // hundredths, whole minutes, seconds in the minute
    void Start() override;
    void Update() override;
};

class TimeDown : public TarnEngine::ComponentT<TimeDown> {
public:
    TarnEngine::Ref<TarnEngine::Text> _text;
    float seconds = 59;
    float minutes = 0;
    void Update() override;
};

class Success : public TarnEngine::ComponentT<Success> {
public:
    TarnEngine::Ref<TarnEngine::Text> LoadingTXT;
    TarnEngine::Ref<ParkingManager> manager;
    std::string garageName = "Garage";
    void Start() override;
    void ActiveHelper();
    void Continue();
    void Retry();
    void Exit();

private:
    TarnEngine::Routine FindManager();
    void ShowLoading();
};

}  // namespace TarnGame::Game
