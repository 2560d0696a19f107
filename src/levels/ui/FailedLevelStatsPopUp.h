#pragma once
// The statistics of a failed level: which cause failed it, marked red. A level shows it by
// putting it on (or under) its failed window, the parking manager's FailedMenu; it reads the
// counter when that window first shows. Fewer than 3 collisions
// means the clock ran out (the time fields turn red and read "00:00"); otherwise the touch
// fields turn red and the time field shows the level's stored time as "{minutes}:{seconds}".
// The collision count is read from _touchText, the collision counter text of the level.
// The stored time is the parking manager's record ("Minutes"/"Seconds" + type + level),
// falling back to the short keys without the type.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class FailedLevelStatsPopUp : public TarnEngine::ComponentT<FailedLevelStatsPopUp> {
public:
    static constexpr int TouchFailCollisions = 3;

    TarnEngine::Ref<TarnEngine::Text> _timeText;
    std::vector<TarnEngine::Ref<TarnEngine::Text>> _timeRelatedText;
    TarnEngine::Ref<TarnEngine::Image> _timeFrame;
    TarnEngine::Ref<TarnEngine::Text> _touchText;
    std::vector<TarnEngine::Ref<TarnEngine::Text>> _touchRelatedText;
    TarnEngine::Ref<TarnEngine::Image> _touchFrame;
    int _collisions = 0;

    void Start() override;
    void Refresh();  // re-reads the counter (Start does this once)
};

}  // namespace TarnGame::Game
