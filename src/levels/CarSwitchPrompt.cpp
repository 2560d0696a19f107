/*
 * Carries a car offer from the prompt to the reload of the city. An event fills and shows the
 * prompt; when the countdown finishes, the car is checked, the change announced and a rewarded
 * video started. The answer either brings the offer back or leads to Reload, which stores the
 * switch and loads the scene. _switching is set from acceptance until the switch fails, and blocks
 * new offers and stray ad answers.
 */
#include "levels/CarSwitchPrompt.h"

#include <charconv>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/CarSwitchAnalytics.h"
#include "flow/InterstitialAds.h"
#include "flow/SceneEvents.h"
#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"
#include "levels/CarSwitchData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void CarSwitchPrompt::Awake() {
    if (!loader) loader = Runtime::Get().FindObjectOfType<SceneLoader>();
    if (!rewardedConstraint) rewardedConstraint = Runtime::Get().FindObjectOfType<Ads::RewardedConstraint>();
    LevelPopUpPrompt::Awake();
}

void CarSwitchPrompt::OnDestroy() {
    // The gate is a separate object whose listeners capture this, so they must go before the
    // prompt does.
    if (Ads::RewardedConstraint* gate = rewardedConstraint.Get()) {
        gate->AdFinished.Unsubscribe(_adFinishedSub);
        gate->_adWatchFailed.RemoveListener(_adFailedSub);
    }
    LevelPopUpPrompt::OnDestroy();
}

void CarSwitchPrompt::Subscribe() {
    _promptSub = SceneEvents::CarSwitchPrompt.Subscribe(
        [this](Transform* spawn, Transform* newCar, const std::string& caption, SceneEvents::Callback cb) {
            ActivatePrompt(spawn, newCar, caption, std::move(cb));
        });
    _hideSub = SceneEvents::HideCarSwitchPrompt.Subscribe([this] { HidePrompt(); });
}

void CarSwitchPrompt::Unsubscribe() {
    SceneEvents::CarSwitchPrompt.Unsubscribe(_promptSub);
    SceneEvents::HideCarSwitchPrompt.Unsubscribe(_hideSub);
}

void CarSwitchPrompt::ActivatePrompt(Transform* carSpawn, Transform* newCarTransform,
                                     const std::string& levelType, std::function<void()> callback) {
    if (_switching) return;  // a switch under way is not offered again
    if (auto* a = carSwitchAnalytics.Get())
        a->SendEventCarSwitchTriggered(carSpawn ? carSpawn->gameObject()->name : "");
    // The spawn point and the car are read again in SaveData after the video, so both must last
    // until then.
    _carPosition = carSpawn;
    _callback = std::move(callback);
    _newCar = newCarTransform;
    if (Text* t = _levelType.Get()) t->text = levelType;
    Show(true);
}

void CarSwitchPrompt::OnEnable() {
    Log::Info("Started reloading from OnEnable");
    LevelPopUpPrompt::OnEnable();
}

// The offered car's object name is its roster index, and the whole name must be a number: "3"
// gives 3, while "Car3", "3a" and "-1" give -1. With a rosterSize of 5, "5" is refused too; a
// rosterSize of 0 or less skips the upper bound.
int CarSwitchPrompt::OfferedIndex() const {
    if (!_newCar) return -1;
    const std::string& name = _newCar->gameObject()->name;
    int index = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // from_chars stops at the first non-digit without an error, so for "3a" only the end pointer
    // shows that something was left over.
    if (ec != std::errc() || end != name.data() + name.size() || index < 0) return -1;
    if (rosterSize > 0 && index >= rosterSize) return -1;
    return index;
}

void CarSwitchPrompt::OnCountdownFinished() {
    if (auto* a = carSwitchAnalytics.Get()) a->SendEventAcceptCarSwitchTriggered();
    // Checked before the video, so the player isn't made to watch one for a car that can't be
    // loaded.
    const int index = OfferedIndex();
    if (index < 0) {
        Log::Error("Car switch: the offered car \"" +
                   (_newCar ? _newCar->gameObject()->name : std::string("none")) +
                   "\" is not a car index of the roster; the switch is cancelled");
        HidePrompt();
        return;
    }
    // Set before the routine starts, so ActivatePrompt refuses offers during the delay as well.
    _switching = true;
    StartRoutine(TakeSwitch());
}

Routine CarSwitchPrompt::TakeSwitch() {
    Log::Info("Started process countdown finished");
    SceneEvents::SendChangeCarAction();
    co_await WaitForSeconds(delayBeforeHiding);
    if (testErrorImage) testErrorImage->SetActive(true);
    // Gives the overlay a frame to appear before the video is asked for.
    co_await NextFrame();
    Ads::RewardedConstraint* gate = rewardedConstraint.Get();
    if (!gate) {
        Log::Error("Car switch: no rewarded gate in the scene; the switch is cancelled");
        // Handled like an unwatched video, because that path clears _switching and hides the
        // overlay, which would otherwise both stay on.
        OnAdAnswered(false);
        co_return;
    }
    // The reload waits for the view: only a completed one pays for the car.
    gate->AdFinished.Unsubscribe(_adFinishedSub);
    // Dropping both old listeners first means a retry leaves one of each, not a growing pile.
    gate->_adWatchFailed.RemoveListener(_adFailedSub);
    _adFinishedSub = gate->AdFinished.Subscribe([this] { OnAdAnswered(true); });
    _adFailedSub = gate->_adWatchFailed.AddListener([this] { OnAdAnswered(false); });
    // Called only once both listeners are in place, so an answer that comes during the call itself
    // isn't missed.
    gate->WatchAd();
}

void CarSwitchPrompt::OnAdAnswered(bool watched) {
    // An answer counts only while a switch is under way.
    if (!_switching) return;
    if (Ads::RewardedConstraint* gate = rewardedConstraint.Get()) {
        // Either answer removes both listeners, so a later ad event can't answer for this switch
        // again.
        gate->AdFinished.Unsubscribe(_adFinishedSub);
        gate->_adWatchFailed.RemoveListener(_adFailedSub);
        _adFinishedSub = 0;
        _adFailedSub = 0;
    }
    if (!watched) {
        // No car without the view: the overlay goes and the car is offered again.
        Log::Info("Car switch: the rewarded video was not watched; the car is offered again");
        _switching = false;
        if (testErrorImage) testErrorImage->SetActive(false);
        // Closes and reopens the prompt with _newCar and _carPosition unchanged. _switching is
        // already false here, so the offer can be accepted again.
        Show(false);
        Show(true);
        return;
    }
    Analytics::AnalyticsEvents::SendSingleEventTriggered("RewardedFreeCar");
    // _switching stays true through the reload, so no second offer can come up before the scene
    // changes.
    StartRoutine(Reload());
}

Routine CarSwitchPrompt::Reload() {
    // Storing comes before the load because the reloaded city starts from these values. If it
    // fails, the prompt closes and new offers are allowed again.
    if (!SaveData()) {
        _switching = false;
        if (testErrorImage) testErrorImage->SetActive(false);
        HidePrompt();
        co_return;
    }
    co_await NextFrame();
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);  // the load happens at the frame's end
    // Still runs because the load waits for the end of the frame.
    SceneEvents::SendHideCarSwitchPrompt();
}

bool CarSwitchPrompt::SaveData() {
    const int index = OfferedIndex();
    Log::Info("Saving Data - car number " + (_newCar ? _newCar->gameObject()->name : std::string("none")));
    // Returning before instance() means a bad name changes no key or flag and creates no
    // singleton.
    if (index < 0) {
        Log::Error("Car switch: the offered car's name is not a car index; nothing is stored");
        return false;
    }
    Game::CarSwitchData* data = Game::CarSwitchData::instance();
    data->JustEnteredGame = false;
    data->isSwitchingCars = true;
    if (_carPosition) {
        Game::CarSwitchData::SavePosData(_carPosition->position());
        Game::CarSwitchData::SaveRotData(_carPosition->eulerAngles());
    }
    Game::CarSwitchData::SaveCarIndexData(index);
    return true;
}

// Handles a declined offer and, despite its name, starts no countdown itself. It uses existing()
// because a missing singleton has no flag to clear, then asks for an interstitial if that service
// is there, reports the refusal and closes the prompt through the hide event.
void CarSwitchPrompt::RestartCountdown() {
    Log::Info("Restart countdonw started");
    // A declined offer leaves no switch pending.
    if (Game::CarSwitchData* data = Game::CarSwitchData::existing()) data->isSwitchingCars = false;
    if (auto* ads = InterstitialAds::Current()) ads->TryShowInterstitial({});
    if (auto* a = carSwitchAnalytics.Get()) a->SendEventDenyCarSwitchTriggered();
    SceneEvents::SendHideCarSwitchPrompt();
}

}  // namespace TarnGame::Scenes
