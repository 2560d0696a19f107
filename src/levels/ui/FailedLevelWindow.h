#pragma once
// The failed-level window (the parking manager's FailedMenu, shown on the fourth obstacle
// hit); on start it reports "LevelFailed" with the level number ("LevelID" + 1).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::Analytics {
class LevelFailedAnalytics;
}

namespace TarnGame::Game {

class FailedLevelWindow : public TarnEngine::ComponentT<FailedLevelWindow> {
public:
    TarnEngine::Ref<Analytics::LevelFailedAnalytics> _analytics;  // authored
    void Start() override;
};

}  // namespace TarnGame::Game
