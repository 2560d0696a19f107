#pragma once
// On start: "LevelCompleted" with "LevelName" = the stored "LevelID" (0-based, default 0).
// An older emitter for the same moment as LevelFinishAnalytics; a scene places one of them.
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class LevelFinishEvents : public TarnEngine::ComponentT<LevelFinishEvents> {
public:
    void Start() override;
};

}  // namespace TarnGame::Analytics
