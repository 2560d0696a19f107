/*
 * On its start, reads the stored visit count and, in the "Garage" scene, raises it by one until it
 * reaches 2, opening the pop-up action on the step from 1 to 2.
 */
#include "rewards/RateUsCounter.h"

#include <algorithm>

#include "flow/PrefsKeys.h"
#include "garage/ui/IPopUpAction.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/RateUsAnimation.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void RateUsCounter::Start() {
    if (!popUpAction) popUpAction = gameObject()->GetComponent<RateUsAnimation>();
    SceneLoaded(Runtime::Get().ActiveScene().name());
}

void RateUsCounter::SceneLoaded(const std::string& sceneName) {
    const std::string& key = Key;
    garageVisits = PlayerPrefs::GetInt(key, 0);
    if (sceneName != "Garage" || garageVisits > 1) return;
    const int before = garageVisits;
    garageVisits = std::max(0, garageVisits) + 1;  // a negative stored count starts again from 0
    // Tests the count from before the increment: stored 0 becomes 1 and opens nothing, stored 1
    // opens the panel and becomes 2, stored 2 has returned above.
    if (before == 1 && popUpAction) popUpAction->OpenPopUp();
    Log::Info(Format("Currently on Garage, visits now are {0}", garageVisits));
    PlayerPrefs::SetInt(key, garageVisits);
}

}  // namespace TarnGame::Menu
