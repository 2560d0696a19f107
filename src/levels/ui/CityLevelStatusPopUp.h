#pragma once
// The result window of city levels: the caption coloured by the outcome and the money shown
// by a LevelRewardScript; no stars.
//
// How a level shows it: hold it as the level's LevelResultPopup; call Init(success), then
// activate the object. After _timeToWait scaled seconds it raises _timeDown (the next window).
#include <string>

#include "levels/LevelResultPopup.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class LevelRewardScript;

class CityLevelStatusPopUp : public LevelResultPopup {
public:
    int _timeToWait = 2;  // seconds
    TarnEngine::Ref<TarnEngine::Text> _resultText;
    TarnEngine::Color _successfulColor{0.35f, 0.9f, 0.4f, 1};
    TarnEngine::Color _timeRanOutColor{1, 0.3f, 0.25f, 1};
    std::string _successfulText, _timeRanOutText;  // empty keeps the authored caption
    TarnEngine::Ref<LevelRewardScript> _rewardPopup;
    TarnEngine::AuthoredEvent<> _timeDown;

    void Init(bool success) override;
    void OnEnable() override;

private:
    TarnEngine::Routine Delay();
};

}  // namespace TarnGame::Game
