/*
 * Keeps one menu button in step with the selected car. Selection events reach one of three
 * handlers, which switches the buy and ad components on the same object, recolours the face and
 * points the click at a new action. The ad component takes its car from SetConstraint, then adds
 * one view whenever the rewarded gate reports a finished ad, so its count means nothing until a
 * car has been set.
 */
#include "garage/menu/PlayButton.h"

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/AnalyticsEvents.h"
#include "garage/menu/BuyButton.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void PlayButton::Awake() {
    _button = gameObject()->GetComponent<Button>();
    _buyCarButton = gameObject()->GetComponent<BuyCarButton>();
    _carAdConstraint = gameObject()->GetComponent<CarAdConstraint>();
    // A main button plays whatever car is chosen: it returns before subscribing, so selection
    // events do not recolour or rebind it.
    if (_mainButton) {
        Rebind(&PlayButton::Play);
        return;
    }
    _subs[0] = MenuUIEvents::ChoseLockedCar.Subscribe([this](const CarEntity& c) { OnLockedCar(c); });
    _subs[1] = MenuUIEvents::ChoseUnlockedCar.Subscribe([this](const CarEntity& c) { OnUnlockedCar(c); });
    _subs[2] =
        MenuUIEvents::ChoseAdConstrainedCar.Subscribe([this](const CarEntity& c) { OnAdConstrainedCar(c); });
}

void PlayButton::OnDestroy() {
    if (auto* b = _button.Get()) b->onClick.RemoveAllListeners();
    MenuUIEvents::ChoseLockedCar.Unsubscribe(_subs[0]);
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_subs[1]);
    MenuUIEvents::ChoseAdConstrainedCar.Unsubscribe(_subs[2]);
}

// Clears the old listener before adding the new one. Without that, a button that went from locked
// to unlocked would buy and play on the same press.
void PlayButton::Rebind(void (PlayButton::*action)()) {
    Button* b = _button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this, action] { (this->*action)(); });
}

void PlayButton::Tint(const Color& c) {
    if (auto* img = _image.Get()) img->color = c;
    // The rim takes 55% of each face channel and full alpha: the locked green 0.18, 0.72, 0.32
    // gives about 0.10, 0.40, 0.18.
    if (auto* edge = _edge.Get()) edge->color = Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1);
}

void PlayButton::OnLockedCar(const CarEntity&) {
    if (auto* buy = _buyCarButton.Get()) buy->SetEnabled(true);
    if (auto* ad = _carAdConstraint.Get()) ad->SetEnabled(false);
    Tint(_lockedColor);
    if (auto* t = _text.Get()) t->text = _lockedText;
    Rebind(&PlayButton::UnlockCar);
}

void PlayButton::OnUnlockedCar(const CarEntity&) {
    if (auto* buy = _buyCarButton.Get()) buy->SetEnabled(false);
    if (auto* ad = _carAdConstraint.Get()) ad->SetEnabled(false);
    Tint(_unlockedColor);
    if (auto* t = _text.Get()) t->text = _unlockedText;
    Rebind(&PlayButton::Play);
}

void PlayButton::OnAdConstrainedCar(const CarEntity& car) {
    if (auto* buy = _buyCarButton.Get()) buy->SetEnabled(false);
    if (auto* ad = _carAdConstraint.Get()) {
        ad->SetEnabled(true);
        // Reloads the count and total for this car, so progress shown for the previous one does
        // not carry over. The caption is written there too, which is why this mode leaves _text
        // alone.
        ad->SetConstraint(car.CarData);
    }
    Tint(_adColor);
    Rebind(&PlayButton::WatchAd);
}

void PlayButton::ShowTypeOfRace() {
    MenuUIEvents::SendTypeOfRaceButtonClicked();
}
void PlayButton::HideTypeOfRace() {
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}
void PlayButton::SendEventPlay() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("Play");
}
void PlayButton::SendEventDrive() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("Drive");
}

void CarAdConstraint::Awake() {
    auto* gate = gameObject()->GetComponent<Ads::RewardedConstraint>();
    if (gate) _finishedSub = gate->AdFinished.Subscribe([this] { IncreaseCounter(); });
}

void CarAdConstraint::OnDestroy() {
    if (auto* gate = gameObject()->GetComponent<Ads::RewardedConstraint>())
        gate->AdFinished.Unsubscribe(_finishedSub);
}

void CarAdConstraint::SetConstraint(const Car& car) {
    _carIndex = car.Index;
    _maxAdAmount = car.AdsAmount;
    // A negative stored count reads as 0 views.
    _adsWatched = std::max(0, car.AdsWatched());
    UpdateText();
}

void CarAdConstraint::UpdateText() {
    // With one view of three watched, the default template gives "WATCH AD 1/3".
    if (Text* t = _constraint.Get()) t->text = Format(_constraintTemplate, _adsWatched, _maxAdAmount);
}

void CarAdConstraint::WatchAd() {
    if (auto* gate = gameObject()->GetComponent<Ads::RewardedConstraint>())
        gate->WatchAd();
    else
        Log::Error("CarAdConstraint on " + gameObject()->name + " has no rewarded gate; no video is shown");
}

void CarAdConstraint::IncreaseCounter() {
    // Ads that finish while this component is disabled do not count here, nor do any before
    // SetConstraint, since _carIndex starts at -1.
    if (!enabled() || _carIndex < 0) return;
    _adsWatched += 1;
    auto* selection = _carSelection.Get();
    // The car's own count rises together with the local one, after its index is checked against
    // the last car.
    if (selection && _carIndex <= selection->MaxCarIndex())
        selection->Entity(_carIndex).CarData.RaiseWatchedAds();
    UpdateText();
    // Equality makes the unlock fire on one view: with a total of 3, going from 2 to 3 unlocks,
    // and a further view to 4 does not ask again.
    if (_adsWatched == _maxAdAmount && selection) selection->UnlockCar(selection->GetCarIndex(), true);
}

}  // namespace TarnGame::Menu
