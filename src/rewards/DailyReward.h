#pragma once
// The daily reward calendar: a row of day cells, one claimable at a time. The streak
// ("DailyRewardStreak", only grows) counts the days claimed; the current cell is the streak
// modulo the number of cells, so after the last day the calendar starts again at day 1 (a
// car already owned then pays its dollars instead). After a claim the next day opens when
// the countdown has run out; the current day's dollars or coins can instead be taken times
// three through the multiply button (bound to a rewarded video by the scene), which pays what
// its label shows.
//
// The calendar's object stays active (its countdown ticks there); `_rewardPanel` is the popup
// that opens when a day is ready and closes with HidePopup.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Button;
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu::DailyReward {

class Reward;
class RewardCountdown;

class DailyReward : public TarnEngine::ComponentT<DailyReward> {
public:
    static constexpr int Multiplier = 3;

    TarnEngine::Ref<TarnEngine::GameObject> _rewardPanel;     // authored: the popup
    std::vector<TarnEngine::Ref<Reward>> _rewards;            // authored: day 1 first
    TarnEngine::Ref<TarnEngine::Button> _claimButton;         // authored
    TarnEngine::Ref<RewardCountdown> _rewardCountdown;        // authored
    TarnEngine::Ref<TarnEngine::Text> _tripleReward;          // authored: multiply label
    std::string _tripleRewardTemplate = "x3  {0}";            // authored: {0} = the amount
    TarnEngine::Ref<TarnEngine::Button> _tripleRewardButton;  // authored
    TarnEngine::Ref<TarnEngine::Text> _titleText;             // authored, may be absent

    // Raised on every change of readiness (the bottom bar's dot and pulse listen).
    TarnEngine::Event<bool> ReadyChanged;
    // A day was paid: its number (1-based, in the current week), and what was paid.
    static inline TarnEngine::Event<int, const std::string&> DayClaimed;

    void ClaimReward();
    void TripleRewardAmount();
    void HidePopup();
    void CheckPopupState();  // opens the popup when a day is ready
    bool IsReady() const;
    int ActiveDayIndex() const { return _activeDayIndex; }
    // The cell of the current day (streak modulo the cells); -1 without cells.
    int CurrentCellIndex() const;

    static void SendEventClaim();
    static void SendEventX3();
    static void SendEventBack();

    void Start() override;
    void OnDestroy() override;

private:
    void OnRewardReady();
    void OnRewardClaimed();
    void UpdateRewardsState();
    void SetButtons(bool interactable);
    void Claim(int multiplier);

    int _activeDayIndex = 0;
    int _launchCount = 0;
    TarnEngine::Ref<Reward> _currentReward;
    TarnEngine::SubscriptionId _readySub = 0, _cellSub = 0;
    int _claimMultiplier = 1;
    bool _started = false;
};

}  // namespace TarnGame::Menu::DailyReward
