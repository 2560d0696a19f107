/*
 * Runs one clock up from its start time and another down by frame time, and handles the buttons
 * that reload or leave the scene. TimeDown reports to the ParkingManager on its own object, while
 * Success looks for one by tag and ignores the helper button until it has been found.
 */
#include "levels/LegacyTimers.h"

#include <cmath>

#include "levels/ParkingManager.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void Timer::Start() {
    starttime = static_cast<float>(Time::time());
}

void Timer::Update() {
    timecount = static_cast<float>(Time::time()) - starttime;
    // At 75.5 s this gives 1 minute, 15 seconds and 50 hundredths. Minutes are not wrapped at 60.
    minutes = static_cast<int>(timecount / 60);
    seconds = static_cast<int>(std::fmod(timecount, 60.0f));
    fraction = static_cast<int>(std::fmod(timecount * 100.0f, 100.0f));
    // Two digits each ("{0:00}").
    if (Text* t = timerLabel.Get()) t->text = Format("{0:D2} : {1:D2} : {2:D2}", minutes, seconds, fraction);
}

void TimeDown::Update() {
    Text* t = _text.Get();
    if (seconds > 0) {
        seconds -= Time::deltaTime();
        if (t)
            t->text =
                FormatNumber(minutes, "F0") + ":" + std::to_string(static_cast<int>(std::max(0.0f, seconds)));
    }
    if (seconds <= 0) {
        if (minutes >= 1) {
            seconds = 59;
            minutes -= 1;
        } else {
            seconds = 0;
            minutes = 0;
            if (t) t->text = FormatNumber(minutes, "F0") + ":0" + FormatNumber(seconds, "F0");
        }
    }
    // Holds in each frame while the clock stands at zero, so TimeFailed has to accept repeated
    // calls.
    if (seconds <= 0 && minutes <= 0)
        if (ParkingManager* m = gameObject()->GetComponent<ParkingManager>()) m->TimeFailed();
}

void Success::Start() {
    StartRoutine(FindManager());
}

Routine Success::FindManager() {
    // Waiting for the end of the frame lets a manager created or tagged during this frame's
    // start-up be found.
    co_await EndOfFrame();
    if (GameObject* m = Runtime::Get().FindWithTag("Manager")) manager = m->GetComponent<ParkingManager>();
}

void Success::ActiveHelper() {
    ParkingManager* m = manager.Get();
    if (!m) return;
    if (GameObject* h = m->Helper.Get()) h->SetActive(!h->activeSelf());
}

void Success::ShowLoading() {
    if (Text* t = LoadingTXT.Get()) t->text = "Loading...";
}

void Success::Continue() {
    ShowLoading();
    // Loads the active scene again by name, which is why Retry can share it.
    Runtime::Get().LoadScene(Runtime::Get().ActiveScene().name());
}

void Success::Retry() {
    Continue();
}

void Success::Exit() {
    ShowLoading();
    Runtime::Get().LoadScene(garageName);
}

}  // namespace TarnGame::Game
