/*
 * Shows a notice and hides it after a delay, with _shown telling a current timer from an outdated
 * one.
 */
#include "levels/shop/RewardNotify.h"

#include "garage/menu/CarSelection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void RewardNotify::ActivateNotify(const SpritePtr& sprite) {
    if (Image* image = _notifyImage.Get()) image->sprite = sprite;
    Show();
}

void RewardNotify::ClaimReward(int carIndex) {
    Menu::CarSelection::UnlockCarSilent(carIndex);
}

void RewardNotify::Show() {
    gameObject()->SetActive(true);
    // Shown at 0 s and again at 2 s with a 3 s delay, the first timer wakes holding 1 while _shown
    // is 2 and does nothing; the second hides the notice at 5 s.
    const int shown = ++_shown;
    if (_showTime > 0) StartRoutine(HideLater(shown));
}

void RewardNotify::Hide() {
    ++_shown;
    gameObject()->SetActive(false);
}

Routine RewardNotify::HideLater(int shown) {
    co_await WaitForSecondsRealtime(_showTime);
    if (shown == _shown) Hide();
}

}  // namespace TarnGame::Game
