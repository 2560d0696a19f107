#pragma once
// "LevelStarted" {"LevelName": level number, "LevelType": current type}. The level set-up
// asks for it on creation; it goes out 1 s (scaled) later, and not at all if the level scene
// is left within that second.
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class LevelStartEvent : public TarnEngine::ComponentT<LevelStartEvent> {
public:
    static constexpr double kDelay = 1.0;  // scaled seconds

    // levelId: the level number (current index + 1).
    void SendLevelStartEventAfterDelay(int levelId);
    void SendLevelStarted(int level);

private:
    TarnEngine::Routine SendAfterDelay(int levelId);
};

}  // namespace TarnGame::Analytics
