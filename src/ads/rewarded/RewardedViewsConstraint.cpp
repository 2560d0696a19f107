/*
 * Counts finished views towards the number its gate asks for and tells the gate when the reward is
 * due. Start loads the stored count and writes the label, then Initialize either pays at once or
 * listens to the gate's AdIntermediateFinished. Each raise adds a view, stores it, refreshes the
 * label and, at the needed number, calls the gate's AdFinishedSuccess.
 */
#include "ads/rewarded/RewardedViewsConstraint.h"

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/VideoAdAnalytics.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace TarnGame::Ads {
using TarnEngine::Log;
using TarnEngine::PlayerPrefs;

std::string RewardedViewsConstraint::CurrentRewardedViewsKey() const {
    auto* gate = _rewardedConstrained.Get();
    return PrefsKeys::RewardedViews(gate ? gate->Id() : std::string());
}

void RewardedViewsConstraint::Start() {
    _videoAdAnalytics = gameObject()->GetComponent<Analytics::VideoAdAnalytics>();
    if (!_rewardedConstrained) {
        Log::Warning("Views counter on \"" + gameObject()->name +
                     "\" has no rewarded gate; it counts nothing");
        return;
    }
    // Comes before Initialize, which compares _currentViews with the needed number and would
    // otherwise see 0 instead of the stored count.
    UpdateConstraint();
    Initialize();
}

void RewardedViewsConstraint::OnDestroy() {
    // Uses the gate remembered when subscribing, because the public _rewardedConstrained may have
    // been pointed at another one since.
    if (auto* gate = _subscribedTo.Get()) gate->AdIntermediateFinished.Unsubscribe(_viewsSub);
    _viewsSub = 0;
}

void RewardedViewsConstraint::Initialize() {
    if (HasEnoughViews()) {
        _rewardedConstrained->AdFinishedSuccess();
        return;
    }
    SubscribeToViews();
}

void RewardedViewsConstraint::SubscribeToViews() {
    auto* gate = _rewardedConstrained.Get();
    // A nonzero id means the subscription exists already; a second one would count each view
    // twice.
    if (!gate || _viewsSub) return;
    _subscribedTo = gate;
    _viewsSub = gate->AdIntermediateFinished.Subscribe([this] { GiveRewardIfEnoughViews(); });
}

void RewardedViewsConstraint::UpdateConstraint() {
    int stored = PlayerPrefs::GetInt(CurrentRewardedViewsKey(), 0);
    if (stored < 0) {
        Log::Warning("Stored \"" + CurrentRewardedViewsKey() + "\" is negative; counting from 0");
        stored = 0;
    }
    _currentViews = stored;
    SetTextReward();
}

void RewardedViewsConstraint::SetTextReward() {
    auto* gate = _rewardedConstrained.Get();
    if (auto* t = _text.Get())
        t->text =
            TarnEngine::Format("{0} {1} / {2}", _textTemplate, _currentViews, gate ? gate->NeededViews() : 0);
}

void RewardedViewsConstraint::SaveCurrentRewardedViews() {
    if (!PlayerPrefs::SetIntDurable(CurrentRewardedViewsKey(), _currentViews))
        Log::Error("\"" + CurrentRewardedViewsKey() +
                   "\" could not be stored; the view is counted this launch only");
}

bool RewardedViewsConstraint::HasEnoughViews() const {
    auto* gate = _rewardedConstrained.Get();
    // Without a gate the answer is false, so a counter that belongs to nothing does not pay.
    return gate && _currentViews >= gate->NeededViews();
}

void RewardedViewsConstraint::GiveRewardIfEnoughViews() {
    auto* gate = _rewardedConstrained.Get();
    if (!gate) return;
    ++_currentViews;
    SaveCurrentRewardedViews();
    SetTextReward();
    // With 3 needed, views one and two send their analytics event here and stop; the third goes on
    // to the gate, which reports it through its own analytics component. The count is not reset,
    // so a fourth view handled here pays again.
    if (_currentViews < gate->NeededViews()) {
        if (auto* a = _videoAdAnalytics.Get()) a->SendEventVideoAdClicked(_screenName);
        return;
    }
    gate->AdFinishedSuccess();
}

}  // namespace TarnGame::Ads
