/*
 * Counts coin events from the scene's hub and turns them into counter text, a short notification
 * and milestone rewards. Start subscribes and takes the coin total from _coins; OnCoinCollected
 * then advances the count and starts the Milestone and Flash routines, which run on over later
 * frames.
 */
#include "levels/pickups/CoinsTracker.h"

#include "levels/GameplayEvents.h"
#include "levels/pickups/Collectable.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CoinsTracker::Start() {
    if (GameplayEvents* hub = GameplayEvents::Instance()) {
        _sub = hub->CoinCollected.Subscribe([this] { OnCoinCollected(); });
        _hub = hub;
    }
    _currentTargetAmount = _coinsCollectedStepAmount;
    _coinsAmount = static_cast<int>(_coins.size());
    ShowCounter();
}

void CoinsTracker::OnDestroy() {
    // Uses the hub kept by Start, so the subscription is removed from the hub that issued it.
    if (GameplayEvents* hub = _hub.Get()) hub->CoinCollected.Unsubscribe(_sub);
    _sub = 0;
}

void CoinsTracker::OnCoinCollected() {
    ++_collectedAmount;
    const int step = _coinsCollectedStepAmount;
    // The step > 0 test also guards the modulo against zero. With step 20 and 60 coins the target
    // goes 20, 40, 80 and stays at 80 on the last coin.
    if (_collectedAmount <= _coinsAmount && step > 0 && _collectedAmount % step == 0) {
        StartRoutine(Milestone(_collectedAmount, _currentTargetAmount));
        if (_collectedAmount < _coinsAmount) _currentTargetAmount *= 2;
    }
    if (_notifyPanel) StartRoutine(Flash());
    ShowCounter();
}

Routine CoinsTracker::Milestone(int count, int target) {
    if (Text* t = _milestoneText.Get()) t->text = Format(_milestoneTemplate, count, target);
    if (_milestonePanel) {
        _milestonePanel->SetActive(true);
        co_await WaitForSeconds(_notifyTime);
        _milestonePanel->SetActive(false);
    }
    // Milestones count from zero: 40 coins at step 20 give k = 1.
    const int k = count / _coinsCollectedStepAmount - 1;
    if (k < 0 || k >= static_cast<int>(_collectedEvents.size()) ||
        k >= static_cast<int>(_rewardCarIndexes.size())) {
        Log::Warning("Coins tracker on " + gameObject()->name + ": milestone " + std::to_string(k + 1) +
                     " has no reward authored; nothing is granted");
        co_return;
    }
    _collectedEvents[static_cast<size_t>(k)].Invoke(k, _rewardCarIndexes[static_cast<size_t>(k)]);
}

Routine CoinsTracker::Flash() {
    ++_flashes;
    _notifyPanel->SetActive(true);
    co_await WaitForSeconds(_notifyTime);
    // Flashes can overlap when coins come quickly; an earlier one ending must not hide the panel
    // under a later one.
    if (--_flashes == 0) _notifyPanel->SetActive(false);
}

void CoinsTracker::ShowCounter() {
    if (Text* t = _coinsText.Get()) t->text = Format(_coinsTemplate, _collectedAmount, _currentTargetAmount);
}

}  // namespace TarnGame::Game
