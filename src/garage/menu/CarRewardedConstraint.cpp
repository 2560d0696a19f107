/*
 * Lets the menu's chosen-car events drive a rewarded gate. Each choice sets the target car and its
 * view count, and a completed reward unlocks that car through CarSelection.
 */
#include "garage/menu/CarRewardedConstraint.h"

#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/ExtendedButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void CarRewardedConstraint::Initialize() {
    RewardedConstraint::Initialize();
    if (_button) return;  // once
    _button = gameObject()->GetComponent<UI::ExtendedButton>();
    if (UI::ExtendedButton* b = _button.Get()) _click = b->onClick.AddListener([this] { WatchAd(); });
    // One handler serves the three events because the car's own record decides whether views are
    // needed.
    auto update = [this](const Menu::CarEntity& car) { UpdateConstraint(car); };
    _subs[0] = Menu::MenuUIEvents::ChoseLockedCar.Subscribe(update);
    _subs[1] = Menu::MenuUIEvents::ChoseUnlockedCar.Subscribe(update);
    // An ad car still locked is announced on its own event: without it the gate would never
    // see the very cars it is for.
    _subs[2] = Menu::MenuUIEvents::ChoseAdConstrainedCar.Subscribe(update);
}

// The handlers capture this, so they are removed before the base class tears down.
void CarRewardedConstraint::OnDestroy() {
    Menu::MenuUIEvents::ChoseLockedCar.Unsubscribe(_subs[0]);
    Menu::MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_subs[1]);
    Menu::MenuUIEvents::ChoseAdConstrainedCar.Unsubscribe(_subs[2]);
    if (UI::ExtendedButton* b = _button.Get()) b->onClick.RemoveListener(_click);
    RewardedConstraint::OnDestroy();
}

void CarRewardedConstraint::UpdateConstraint(const Menu::CarEntity& car) {
    _currentCarData = car.CarData;
    // Set before the raise below, so a listener reacting to the new target finds the new count: an
    // ad car with AdsAmount 3 needs 3, a car without the flag 0.
    _neededViews = car.CarData.AdConstrained ? car.CarData.AdsAmount : 0;
    if (Text* t = _adButtonText.Get()) t->text = _watchAdText;
    _onTargetChanged.Raise(car.CarData.Index);
}

void CarRewardedConstraint::SetOpen(bool open) {
    if (GameObject* image = _watchRewardImage.Get()) image->SetActive(open);
    if (UI::ExtendedButton* b = _button.Get()) b->SetInteractable(open);
}

void CarRewardedConstraint::ActivateConstraint() {
    SetOpen(true);
}

void CarRewardedConstraint::DeactivateConstrained() {
    SetOpen(false);
}

void CarRewardedConstraint::AdFinishedSuccess() {
    RewardedConstraint::AdFinishedSuccess();
    // Passing true also selects the car, so its owned-car event goes out before the gate closes
    // below.
    if (Menu::CarSelection* s = _carSelection.Get()) s->UnlockCar(_currentCarData.Index, true);
    DeactivateConstrained();
}

}  // namespace TarnGame::Ads
