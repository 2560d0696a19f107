#include "scenes/Autoplay.h"

#include <cstdio>

#include "flow/LevelUtils.h"
#include "flow/SceneEnum.h"
#include "flow/SceneTransition.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTestDriver.h"

namespace TarnGame {
using namespace TarnEngine;

void Autoplay::Report(const std::string& line) {
    std::fputs(("autoplay: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

bool Autoplay::TryClick(const char* path) {
    Runtime& rt = Runtime::Get();
    if (!rt.Find(path) || !UiTest::IsReachable(rt, path)) return false;
    return UiTest::Click(rt, path);
}

void Autoplay::OnSceneEntered(const std::string& scene) {
    _scene = scene;
    _sceneSince = Time::unscaledTime();
    _pressedPlay = false;
    auto parsed = Scenes::ParseSceneEnum(scene);
    bool driving = parsed && *parsed != Scenes::SceneEnum::Garage && *parsed != Scenes::SceneEnum::GameInitializer;
    if (driving)
        Report("scene " + scene + " level " + std::to_string(Game::LevelUtils::GetCurrentLevelIndex() + 1) + " type " +
               LevelTypeName(Game::LevelUtils::GetCurrentLevelType()));
    else
        Report("scene " + scene);
}

void Autoplay::Update() {
    const std::string& active = Runtime::Get().ActiveScene().name();
    if (active != _scene) OnSceneEntered(active);
    // The consent dialog waits for a tap.
    if (!_answeredConsent && TryClick("LocalConsent/Dialog/Accept")) {
        _answeredConsent = true;
        Report("consent accepted");
    }
    if (_scene == "Garage" && !_pressedPlay && !Scenes::SceneTransition::IsSwitching() &&
        Time::unscaledTime() - _sceneSince > 1.0 && TryClick("GarageCanvas/PlayButton")) {
        _pressedPlay = true;
        Report("pressed Play");
    }
}

}  // namespace TarnGame
