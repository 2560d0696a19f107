#pragma once
// A rewarded gate whose reward changes from view to view: each earned reward raises the event
// of the current step, then moves one step on, up to the last, which repeats from then on.
// The image shows the step the next view earns. With _rememberResult the step is kept under
// the authored _hash between launches.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Ads {

class RewardedConstraint;

class RewardSwitcher : public TarnEngine::ComponentT<RewardSwitcher> {
public:
    bool _rememberResult = true;
    TarnEngine::Ref<TarnEngine::Image> _rewardedImage;         // authored, may be absent
    std::vector<TarnEngine::SpritePtr> _sprites;               // one per step
    std::vector<TarnEngine::AuthoredEvent<>> _rewardedEvents;  // one per step (extra ones unused)
    std::string _hash;                                         // authored: the store key of the step

    void Awake() override;
    void OnDestroy() override;
    int CurrentReward() const { return _currentReward; }
    void OnReward();

private:
    void ShowStep();
    int _currentReward = 0;
    TarnEngine::Ref<RewardedConstraint> _rewardedConstraint;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame::Ads
