#pragma once
// Loads a level scene with "LevelID" set and runs it until the stored car is spawned and freed
// by the countdown ("GO!"). Null when either never happens in time (the test asserts on it).
#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnTest {

inline TarnGame::Tarn_CarController* StartLevelUntilGo(TarnEngine::HeadlessHarness& h,
                                                       const std::string& scene, int levelId) {
    TarnEngine::PlayerPrefs::SetInt("LevelID", levelId);
    h.LoadScene(scene);
    TarnEngine::GameObject* player = nullptr;
    if (!h.RunUntil([&] { return (player = h.runtime().FindWithTag("Player")) != nullptr; }, 2))
        return nullptr;
    auto* car = player->GetComponentInParent<TarnGame::Tarn_CarController>();
    if (!car || !h.RunUntil([&] { return car->canControl; }, 10)) return nullptr;
    return car;
}

}  // namespace TarnTest
