#pragma once
// Failed-level analytics: "LevelFailed" with the level, or with the button pressed on the
// failed screen, each with the current "LevelType".
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class LevelFailedAnalytics : public TarnEngine::ComponentT<LevelFailedAnalytics> {
public:
    // level: the level number (current index + 1).
    void SendLevelFailed(int level);
    void SendLevelFailedHome();
    void SendLevelFailedSkip();
    void SendLevelFailedRetry();
};

}  // namespace TarnGame::Analytics
