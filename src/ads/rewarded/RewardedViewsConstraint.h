#pragma once
// Counts the views of a rewarded gate that needs several, in the preference store under the
// gate's id (Id + "_CurrentRewardedViews"), and hands the reward out once enough were watched.
// A count that is already enough on start hands the reward out again at once: rewards bought
// with several views stay granted across launches, so only idempotent rewards belong here.
// The label reads "<template> <views> / <needed>".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}
namespace TarnGame::Analytics {
class VideoAdAnalytics;
}

namespace TarnGame::Ads {

class RewardedConstraint;

class RewardedViewsConstraint : public TarnEngine::ComponentT<RewardedViewsConstraint> {
public:
    TarnEngine::Ref<RewardedConstraint> _rewardedConstrained;  // authored
    TarnEngine::Ref<TarnEngine::Text> _text;                   // authored, may be absent
    std::string _screenName;
    std::string _textTemplate;

    virtual std::string CurrentRewardedViewsKey() const;
    int CurrentViews() const { return _currentViews; }

    void Start() override;
    void OnDestroy() override;
    virtual void Initialize();
    void UpdateConstraint();
    void GiveRewardIfEnoughViews();
    void SetTextReward();
    void SaveCurrentRewardedViews();
    bool HasEnoughViews() const;

protected:
    void SubscribeToViews();
    TarnEngine::Ref<Analytics::VideoAdAnalytics> _videoAdAnalytics;
    int _currentViews = 0;

private:
    TarnEngine::SubscriptionId _viewsSub = 0;
    TarnEngine::Ref<RewardedConstraint> _subscribedTo;
};

}  // namespace TarnGame::Ads
