#pragma once
// Result-screen analytics of a finished level: "LevelCompleted" and the "AfterLevelActivity"
// buttons, each with the current "LevelType". Completing level number 1 also stores
// "FirstLevelCompleted" = 1 and raises FirstLevelCompleted, every time it is completed.
#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnGame::Analytics {

class LevelFinishAnalytics : public TarnEngine::ComponentT<LevelFinishAnalytics> {
public:
    static constexpr const char* FirstLevelCompletedKey = PrefsKeys::FirstLevelCompleted.data();
    static inline TarnEngine::Event<> FirstLevelCompleted;
    static bool IsFirstLevelCompleted();

    // level: the level number (current index + 1).
    void SendLevelCompleted(int level);
    void SendClaimClicked();
    void SendX3Clicked();
    void SendHomeClicked();
    void SendRetryClicked();
    void SendNextClicked();
};

}  // namespace TarnGame::Analytics
