#pragma once
// The timed offer of a car-change point: the level offer's panel and gauge with the offered
// car's caption. When the gauge runs out the switch is taken: "CarSwitchActivity" Accept, the
// screen fades, the "switching" overlay (testErrorImage) shows and a rewarded video is asked
// for; only a completed view saves the switch (SaveData) and reloads the city, where the new
// car starts at the point's spawn pose. A failed view hides the overlay and offers the car
// again. Declining clears the pending switch, asks for an interstitial and hides the offer.
//
// The offered car's object is named by its roster index ("3"); a name that is not a whole
// number, or an index outside the roster, cancels the switch (logged).
#include <string>

#include "flow/PrefsKeys.h"
#include "levels/LevelPopUpPrompt.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame {
class CarSwitchAnalytics;
}
namespace TarnGame::Ads {
class RewardedConstraint;
}

namespace TarnGame::Scenes {

class SceneLoader;

class CarSwitchPrompt : public TarnEngine::ComponentT<CarSwitchPrompt, LevelPopUpPrompt> {
public:
    static constexpr const char* CarIndexKey = PrefsKeys::CarIndex.data();

    TarnEngine::Ref<CarSwitchAnalytics> carSwitchAnalytics;
    TarnEngine::Ref<SceneLoader> loader;
    TarnEngine::Transform* _newCar = nullptr;  // the offered car's model, named by its index
    TarnEngine::GameObject* carParent = nullptr;
    TarnEngine::Ref<Ads::RewardedConstraint> rewardedConstraint;
    float delayBeforeHiding = 0.5f;                    // s (scaled) from the fade to the overlay
    TarnEngine::GameObject* testErrorImage = nullptr;  // the "switching" overlay
    int rosterSize = 0;  // cars the roster holds; 0 checks nothing beyond a whole number

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ActivatePrompt(TarnEngine::Transform* carSpawn, TarnEngine::Transform* newCarTransform,
                        const std::string& levelType, std::function<void()> callback);
    void OnCountdownFinished() override;
    void RestartCountdown() override;
    // Stores the switch: the six spawn keys from the spawn pose and "CarIndex". False (logged,
    // nothing stored) when the offered car's name is not a usable index.
    bool SaveData();
    // The roster index the offered car's name reads as, or -1.
    int OfferedIndex() const;
    bool switching() const { return _switching; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    TarnEngine::Routine TakeSwitch();
    TarnEngine::Routine Reload();
    void OnAdAnswered(bool watched);

    bool _switching = false;  // between the accept and the reload (or a failed view)
    TarnEngine::SubscriptionId _adFinishedSub = 0;
    TarnEngine::ListenerId _adFailedSub = 0;
};

}  // namespace TarnGame::Scenes
