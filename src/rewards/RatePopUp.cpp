/*
 * Decides on awake, from the stored launch count, whether the star pop-up is shown, and fills its
 * star row from OnStarChanged until it is destroyed.
 */
#include "rewards/RatePopUp.h"

#include "flow/PrefsKeys.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/Star.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void RatePopUp::Awake() {
    _sub = MenuUIEvents::OnStarChanged.Subscribe([this](int n) { SetStars(n); });
    _launchNum = PlayerPrefs::GetInt(std::string(PrefsKeys::LaunchCount), 0);
    if (_launchNum == 1 && _showOnSecondLaunch)
        EnablePopUp();
    else
        DisablePopUp();
}

void RatePopUp::OnDestroy() {
    MenuUIEvents::OnStarChanged.Unsubscribe(_sub);
    const std::string key(PrefsKeys::LaunchCount);
    // Reads the stored count again rather than using _launchNum, so a change made to the key since
    // Awake is not overwritten.
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}

void RatePopUp::SetStars(int stars) {
    for (size_t i = 0; i < _stars.size(); ++i)
        if (Star* s = _stars[i].Get()) s->Show(static_cast<int>(i) < stars);
}

}  // namespace TarnGame::Menu
