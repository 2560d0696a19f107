#pragma once
// The result window of track and parking levels: a caption coloured by the outcome, then the
// star sequence of the reward popup.
//
// How a level shows it: the parking manager holds it as its LevelResultPopup; at the end it
// calls Init(success) (false after a time-out) and activates the object. Showing it runs, in
// scaled time: wait _timeToWait s, raise _timeDown, ShowFirstStar(result) (which starts the
// money count and returns the star duration d), wait d, ShowSecondStar, wait d, ShowThirdStar.
// In free mode it hands the money to _levelRewardScript instead and only raises _timeDown.
// The stars lit are the ones earned on this attempt: 3 minus the level's obstacle hits (read
// from the scene's parking manager at Init), unless SetEarnedStars says otherwise afterwards.
// The time taken and the level's record come from the same manager (ShowTimes).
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

class RewardPopUp;
class LevelRewardScript;

class LevelStatusPopUp : public LevelResultPopup {
public:
    int _timeToWait = 2;  // seconds before the follow-up
    TarnEngine::Ref<TarnEngine::Text> _resultText;
    TarnEngine::Color _successfulColor{0.35f, 0.9f, 0.4f, 1};
    TarnEngine::Color _timeRanOutColor{1, 0.3f, 0.25f, 1};
    // Caption texts for the two outcomes; empty keeps the authored caption.
    std::string _successfulText, _timeRanOutText;
    TarnEngine::Ref<RewardPopUp> _rewardPopup;
    TarnEngine::AuthoredEvent<> _timeDown;
    TarnEngine::Ref<LevelRewardScript> _levelRewardScript;     // free mode only, may be absent
    TarnEngine::Ref<TarnEngine::Text> _timeText, _recordText;  // may be absent

    // usedMs: time the attempt took; recordSeconds: the stored record (-1: none yet);
    // newRecord: this attempt set it; timedOut: the limit ran out before the park.
    void ShowTimes(long long usedMs, long long recordSeconds, bool newRecord, bool timedOut);
    // "01:05.250"
    static std::string FormatTime(long long ms);

    void Init(bool success) override;
    bool Result() const { return _result; }
    bool StarsShown() const { return _starsShown; }

    void OnEnable() override;

private:
    TarnEngine::Routine StarSequence();
    TarnEngine::Routine FreemodeDelay();
    void ColourCaption(bool success);
    bool _result = false;
    bool _starsShown = false;
};

}  // namespace TarnGame::Game
