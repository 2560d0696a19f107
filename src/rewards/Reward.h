#pragma once
// One day cell of the calendar: its prize, its state and its look (taken days are dimmed and
// ticked, the current day is lit and outlined, later days are greyed).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu::DailyReward {

class NewBaseReward;

enum class RewardState { Taken = 0, Current = 1, Locked = 2 };

class Reward : public TarnEngine::ComponentT<Reward> {
public:
    TarnEngine::Event<> RewardClaimed;  // the prize was claimed (either route)

    TarnEngine::Ref<NewBaseReward> _reward;  // authored: the prize
    TarnEngine::Ref<TarnEngine::Image> _foreground, _background, _selection;
    TarnEngine::Ref<TarnEngine::Text> _dayText, _rewardText, _stateText;
    TarnEngine::Color _activeRewardColor{1, 0.85f, 0.3f, 1};
    TarnEngine::Color _defaultColor{1, 1, 1, 0.8f};
    TarnEngine::Color _activeBackground{0.95f, 0.55f, 0.12f, 1};
    TarnEngine::Color _takenBackground{0.16f, 0.36f, 0.22f, 1};
    TarnEngine::Color _lockedBackground{0.16f, 0.18f, 0.24f, 1};
    RewardState state = RewardState::Locked;
    bool claimableNow = true;  // the current day can be taken now (else it is the next to come)

    void ClaimReward();
    bool TryMultiplyReward(int multiplier);
    bool CanBeMultiplied() const;
    int GetMultipliedValue(int multiplier) const;
    std::string Describe(int multiplier) const;
    void SetRewardState(RewardState s);
    void UpdateState();

    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Menu::DailyReward
