/*
 * Turns menu broadcasts into the state of one button. The three car choices go through SetOwned,
 * which changes clicks and opacity together. The two race-type events switch the whole object off
 * and on instead, leaving the owned state as it was.
 */
#include "garage/menu/TuningButton.h"

#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void TuningButton::Awake() {
    _subs[0] = MenuUIEvents::ChoseLockedCar.Subscribe([this](const CarEntity&) { SetOwned(false); });
    _subs[1] = MenuUIEvents::ChoseAdConstrainedCar.Subscribe([this](const CarEntity&) { SetOwned(false); });
    _subs[2] = MenuUIEvents::ChoseUnlockedCar.Subscribe([this](const CarEntity&) { SetOwned(true); });
    _subs[3] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] { gameObject()->SetActive(false); });
    // The subscriptions last from Awake to OnDestroy, not just while enabled, so the hidden object
    // still hears the event that shows it again.
    _subs[4] =
        MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] { gameObject()->SetActive(true); });
}

void TuningButton::OnDestroy() {
    MenuUIEvents::ChoseLockedCar.Unsubscribe(_subs[0]);
    MenuUIEvents::ChoseAdConstrainedCar.Unsubscribe(_subs[1]);
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_subs[2]);
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[3]);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[4]);
}

void TuningButton::SetOwned(bool owned) {
    if (auto* b = gameObject()->GetComponent<Button>()) b->SetInteractable(owned);
    // The group is added on first use, so the object needn't be authored with one.
    gameObject()->GetOrAddComponent<CanvasGroup>()->alpha = owned ? 1.0f : 0.45f;
}

}  // namespace TarnGame::Menu
