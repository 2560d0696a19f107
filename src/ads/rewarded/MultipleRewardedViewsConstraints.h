#pragma once
// A views counter for a gate that serves several targets (one per item, for example per car):
// the views are stored per target index under Id + "_" + index + "_CurrentRewardedViews". The
// target on the same object says which index is shown; on each change the counter loads that
// index's count and opens the gate (views still needed) or closes it (enough). Unlike the
// single counter it never hands a reward out on start.
#include <string>

#include "ads/rewarded/RewardedViewsConstraint.h"
#include "platform/core/Object.h"

namespace TarnGame::Ads {

class IMultipleRewardTargetConstrainted;

class MultipleRewardedViewsConstraints
    : public TarnEngine::ComponentT<MultipleRewardedViewsConstraints, RewardedViewsConstraint> {
public:
    std::string CurrentRewardedViewsKey() const override;
    void Start() override;
    void Initialize() override { SubscribeToViews(); }
    void OnDestroy() override;
    void ChangeCurrentIndex(int index);
    int CurrentIndex() const { return _currentIndex; }

private:
    IMultipleRewardTargetConstrainted* Target() const;
    int _currentIndex = 0;
    TarnEngine::Ref<TarnEngine::Component> _target;  // the IMultipleRewardTargetConstrainted
    TarnEngine::SubscriptionId _targetSub = 0;
};

}  // namespace TarnGame::Ads
