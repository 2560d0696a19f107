#pragma once
// The big button of the main view, in three modes chosen by the selected car: an owned car
// plays (Play), a locked car is bought (UnlockCar, its buy button enabled only then), an
// ad-unlocked car watches one more rewarded video (WatchAd, "n/N" views). Each switch leaves
// exactly one click listener on the button.
#include <string>

#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Button;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

struct Car;
struct CarEntity;
class BuyCarButton;
class CarAdConstraint;

class PlayButton : public TarnEngine::ComponentT<PlayButton, UI::PopUp> {
public:
    TarnEngine::AuthoredEvent<> _play, _unlockCar, _watchAd;
    std::string _lockedText = "BUY", _unlockedText = "PLAY";
    TarnEngine::Color _lockedColor{0.18f, 0.72f, 0.32f, 1}, _unlockedColor{0.98f, 0.55f, 0.12f, 1};
    TarnEngine::Color _adColor{0.55f, 0.3f, 0.9f, 1};
    TarnEngine::Ref<TarnEngine::Text> _text;    // authored
    TarnEngine::Ref<TarnEngine::Image> _image;  // authored: the face tinted by mode
    TarnEngine::Ref<TarnEngine::Image> _edge;   // authored, may be absent: the darker rim under the face
    bool _mainButton = false;

    void Awake() override;
    void OnDestroy() override;
    void ShowTypeOfRace();
    void HideTypeOfRace();
    void Play() { _play.Invoke(); }
    void UnlockCar() { _unlockCar.Invoke(); }
    void WatchAd() { _watchAd.Invoke(); }
    void Activate() { EnablePopUp(); }
    void Disable() { DisablePopUp(); }
    static void SendEventPlay();
    static void SendEventDrive();

    void OnLockedCar(const CarEntity& car);
    void OnUnlockedCar(const CarEntity& car);
    void OnAdConstrainedCar(const CarEntity& car);

private:
    void Tint(const TarnEngine::Color& c);
    void Rebind(void (PlayButton::*action)());
    TarnEngine::Ref<TarnEngine::Button> _button;
    TarnEngine::Ref<BuyCarButton> _buyCarButton;
    TarnEngine::Ref<CarAdConstraint> _carAdConstraint;
    TarnEngine::SubscriptionId _subs[3] = {};
};

// The play button's watch-ad mode: counts rewarded views toward an ad-unlocked car
// ("AdsAmountWatched" + index) and unlocks it on the view that reaches its AdsAmount.
class CarSelection;
class CarAdConstraint : public TarnEngine::ComponentT<CarAdConstraint> {
public:
    std::string _constraintTemplate = "WATCH AD {0}/{1}";
    TarnEngine::Ref<TarnEngine::Text> _constraint;  // authored, may be absent
    TarnEngine::Ref<CarSelection> _carSelection;    // authored

    void Awake() override;
    void OnDestroy() override;
    void SetConstraint(const Car& car);
    void WatchAd();
    void IncreaseCounter();
    void UpdateText();
    int AdsWatched() const { return _adsWatched; }

private:
    int _maxAdAmount = 0, _adsWatched = 0, _carIndex = -1;
    TarnEngine::SubscriptionId _finishedSub = 0;
};

}  // namespace TarnGame::Menu
