/*
 * Keeps a separate views count for each item behind one rewarded gate. Start runs the base start,
 * then looks for the target among the components of the same object and subscribes to it. From
 * then on each raised index goes to ChangeCurrentIndex, which loads that item's count and tells
 * the target to open or close.
 */
#include "ads/rewarded/MultipleRewardedViewsConstraints.h"

#include "ads/rewarded/IMultipleRewardTargetConstrainted.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

std::string MultipleRewardedViewsConstraints::CurrentRewardedViewsKey() const {
    auto* gate = _rewardedConstrained.Get();
    return PrefsKeys::RewardedViews(gate ? gate->Id() : std::string(), _currentIndex);
}

IMultipleRewardTargetConstrainted* MultipleRewardedViewsConstraints::Target() const {
    return dynamic_cast<IMultipleRewardTargetConstrainted*>(_target.Get());
}

void MultipleRewardedViewsConstraints::Start() {
    RewardedViewsConstraint::Start();
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<IMultipleRewardTargetConstrainted*>(c.get())) {
            // Held as a plain component, since the interface itself is not one; Target() casts it
            // back on each use. The first match wins.
            _target = c.get();
            break;
        }
    if (IMultipleRewardTargetConstrainted* t = Target())
        _targetSub = t->OnTargetChanged().Subscribe([this](int index) { ChangeCurrentIndex(index); });
    else
        Log::Warning("Views counter on \"" + gameObject()->name + "\" has no reward target beside it");
}

void MultipleRewardedViewsConstraints::OnDestroy() {
    if (IMultipleRewardTargetConstrainted* t = Target()) t->OnTargetChanged().Unsubscribe(_targetSub);
    _targetSub = 0;
    RewardedViewsConstraint::OnDestroy();
}

void MultipleRewardedViewsConstraints::ChangeCurrentIndex(int index) {
    _currentIndex = index;
    // Has to follow the index change and precede HasEnoughViews: the key is built from
    // _currentIndex. With 3 views needed, a stored 2 opens the gate and a stored 3 closes it.
    UpdateConstraint();
    IMultipleRewardTargetConstrainted* t = Target();
    if (!t) return;
    if (HasEnoughViews())
        t->DeactivateConstrained();
    else
        t->ActivateConstraint();
}

}  // namespace TarnGame::Ads
