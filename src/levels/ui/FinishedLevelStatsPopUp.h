#pragma once
// The statistics window of a finished level; on start it reports "LevelCompleted" with the
// level number ("LevelID" + 1). Put it inside the result window so it starts when that shows.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::Analytics {
class LevelFinishAnalytics;
}

namespace TarnGame::Game {

class FinishedLevelStatsPopUp : public TarnEngine::ComponentT<FinishedLevelStatsPopUp> {
public:
    TarnEngine::Ref<Analytics::LevelFinishAnalytics> _analytics;  // authored
    void Start() override;
};

}  // namespace TarnGame::Game
