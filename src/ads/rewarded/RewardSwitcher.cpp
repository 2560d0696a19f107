/*
 * Pays out a list of rewards one step at a time and shows the picture of the step that comes next.
 * Awake restores the step and subscribes to the gate's AdFinished; each raise then runs OnReward,
 * which pays, advances, stores and redraws in that order.
 */
#include "ads/rewarded/RewardSwitcher.h"

#include <algorithm>

#include "ads/rewarded/RewardedConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void RewardSwitcher::Awake() {
    // An empty sprite list would give -1 here, so the lower bound of 0 keeps the clamp range
    // valid. Three sprites give 0..2.
    const int last = std::max(0, static_cast<int>(_sprites.size()) - 1);
    if (_rememberResult && !_hash.empty()) {
        const int stored = PlayerPrefs::GetInt(_hash, 0);
        if (stored < 0 || stored > last)
            Log::Warning("Stored reward step \"" + _hash + "\" = " + std::to_string(stored) +
                         " is outside 0.." + std::to_string(last) + "; kept inside");
        _currentReward = std::clamp(stored, 0, last);
    }
    _rewardedConstraint = gameObject()->GetComponent<RewardedConstraint>();
    if (RewardedConstraint* gate = _rewardedConstraint.Get())
        _sub = gate->AdFinished.Subscribe([this] { OnReward(); });
    else
        Log::Warning("Reward switcher on \"" + gameObject()->name + "\" has no rewarded gate beside it");
    ShowStep();
}

void RewardSwitcher::OnDestroy() {
    if (RewardedConstraint* gate = _rewardedConstraint.Get()) gate->AdFinished.Unsubscribe(_sub);
    _sub = 0;
    if (_rememberResult && !_hash.empty()) PlayerPrefs::SetInt(_hash, _currentReward);
}

void RewardSwitcher::OnReward() {
    // Invoked before the step advances, so the reward matches the picture the player saw. With
    // three sprites, step 2 pays event 2 and stays at 2. A step with no event pays nothing but
    // still advances.
    if (_currentReward < static_cast<int>(_rewardedEvents.size())) _rewardedEvents[_currentReward].Invoke();
    _currentReward = std::clamp(_currentReward + 1, 0, std::max(0, static_cast<int>(_sprites.size()) - 1));
    // Kept at once as well as on destroy: a killed game does not hand the same step out again.
    if (_rememberResult && !_hash.empty()) PlayerPrefs::SetInt(_hash, _currentReward);
    ShowStep();
}

void RewardSwitcher::ShowStep() {
    Image* image = _rewardedImage.Get();
    if (image && _currentReward < static_cast<int>(_sprites.size())) image->sprite = _sprites[_currentReward];
}

}  // namespace TarnGame::Ads
