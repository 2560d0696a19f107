/*
 * Runs a spin from button press to counted result and keeps the window's texts, bar and buttons in
 * step. StartSpin draws a piece and turns the wheel; the landing opens the prize popup, and
 * SpinComplete then counts the spin when the collection animation ends, or when the popup hides if
 * there is no animation. _spinning is set from StartSpin to SpinComplete and holds off a second
 * spin and the closing of the window. _currentSpins mirrors the saved count and decides which
 * guaranteed car comes next.
 */
#include "rewards/SpinWindow.h"

#include <algorithm>

#include "analytics/AnalyticsEvents.h"
#include "flow/PrefsKeys.h"
#include "garage/menu/CarSelection.h"
#include "garage/ui/ScaleBar.h"
#include "garage/ui/ShakeUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/QueueCollectionAnimation.h"
#include "rewards/RewardCountdown.h"
#include "rewards/SpinOuterCircleAnimation.h"
#include "rewards/SpinRewardPopUp.h"
#include "rewards/SpinRotation.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
using Analytics::AnalyticsEvents;
using Analytics::EventButtons;
using Analytics::EventParametersButtons;

namespace {
const std::string kSpins(PrefsKeys::SpinsCount);
}

// A missing key reads as 0 and a negative saved value is raised to 0.
int SpinWindow::GetCurrentSpins() {
    return std::max(0, PlayerPrefs::GetInt(kSpins, 0));
}

// 0 when no rewards are authored; callers take that as "no target" and drop the bar and the "/max"
// part of the text.
int SpinWindow::GuaranteedRewardMaxSpin() const {
    int m = 0;
    for (const SpinGuaranteedReward& r : _guaranteedRewards) m = std::max(m, r.OpenAtSpins);
    return m;
}

// Points into _guaranteedRewards, so it is valid only while that vector is unchanged; null once
// every guaranteed count has been passed.
const SpinGuaranteedReward* SpinWindow::NextGuaranteedReward() const {
    if (_nextGuaranteedReward < 0) return nullptr;
    return &_guaranteedRewards[static_cast<size_t>(_nextGuaranteedReward)];
}

void SpinWindow::Start() {
    if (!_carSelection) _carSelection = Runtime::Get().FindObjectOfType<CarSelection>();
    _queueCollectionAnimation = gameObject()->GetComponent<QueueCollectionAnimation>();
    _outerCircleAnimation = gameObject()->GetComponentInChildren<SpinOuterCircleAnimation>(true);
    if (Button* b = _spinButton.Get()) _spinButtonAnimation = b->gameObject()->GetComponent<UI::ShakeUI>();
    // Must be read before the bar, the next reward and the texts are set below, as they all work
    // from _currentSpins.
    _currentSpins = GetCurrentSpins();
    if (UI::ScaleBar* bar = _scaleBar.Get()) {
        // Without a guaranteed car there is nothing to fill towards: no bar.
        bar->gameObject()->SetActive(GuaranteedRewardMaxSpin() > 0);
        SetScaleFill(0);
    }
    ChooseNextGuaranteed();
    UnlockAlreadyReceivedCars();
    // The wheel gets its own copy of the pieces; changes to _wheelPieces after this do not reach
    // it.
    _spinRotation = std::make_shared<SpinRotation>(_wheelCircle.Get(), _spinDuration, _wheelPieces);
    if (QueueCollectionAnimation* q = _queueCollectionAnimation.Get()) {
        _completeSub = q->OnComplete.Subscribe([this] { SpinComplete(); });
        _progressSub = q->OnCollectibleReachedTarget.Subscribe([this](float r) { SetScaleFill(r); });
    }
    if (SpinRewardPopUp* p = _rewardPopUp.Get()) {
        // No collection animation to count the spin: count it when the popup has gone.
        p->onHidden = [this](bool) {
            if (!_queueCollectionAnimation) SpinComplete();
        };
    }
    if (Button* b = _spinButton.Get()) b->onClick.AddListener([this] { StartFreeSpin(); });
    if (Button* b = _backButton.Get())
        b->onClick.AddListener([this] {
            // Sent before the close is tried, so the press is reported even when a running spin
            // keeps the window open.
            SendSpinBack();
            DisableCanvas();
        });
    if (DailyReward::RewardCountdown* free = _freeSpinCountdown.Get()) {
        // Subscribed before the countdown is updated or set ready below, so a RewardReady raised
        // there is not missed.
        _freeSub = free->RewardReady.Subscribe([this] {
            RefreshTexts();
            FreeSpinChanged.Raise(true);
        });
        // A new player's first free spin is there at once; later ones a countdown apart.
        if (PlayerPrefs::HasKey(free->_savedTimeKey))
            free->UpdateCurrentTime();
        else
            free->SetReady();
    }
    for (SpinRewardPopUp* p : {_rewardPopUp.Get(), _guaranteedRewardPopUp.Get()})
        if (p) p->gameObject()->SetActive(false);
    if (_wheelPieces.empty()) Log::Error("SpinWindow has no wheel pieces; the wheel cannot spin");
    // Comes after the countdown setup, because the free spin button depends on FreeSpinReady.
    SetIdle(true);
    // The window starts closed; only then may the first-play check open it again.
    if (GameObject* w = _spinWindowCanvas.Get()) w->SetActive(false);
    _firstPlay = PlayerPrefs::GetInt(std::string(PrefsKeys::IsFirstLaunch), 0);
    EnableCanvasIfFirstPlay();
}

// The subscribed lambdas capture this, so they must not outlive the window.
void SpinWindow::OnDestroy() {
    if (QueueCollectionAnimation* q = _queueCollectionAnimation.Get()) {
        q->OnComplete.Unsubscribe(_completeSub);
        q->OnCollectibleReachedTarget.Unsubscribe(_progressSub);
    }
    if (DailyReward::RewardCountdown* free = _freeSpinCountdown.Get())
        free->RewardReady.Unsubscribe(_freeSub);
}

bool SpinWindow::FreeSpinReady() const {
    const DailyReward::RewardCountdown* free = _freeSpinCountdown.Get();
    return free && free->IsRewardReady();
}

// Picks the smallest OpenAtSpins strictly above the current count; the list need not be sorted,
// and on a tie the earlier entry stays. With counts 10, 30, 20 and 10 spins made, it picks index 2
// (20 spins).
void SpinWindow::ChooseNextGuaranteed() {
    _nextGuaranteedReward = -1;
    for (size_t i = 0; i < _guaranteedRewards.size(); ++i) {
        const int at = _guaranteedRewards[i].OpenAtSpins;
        if (at <= _currentSpins) continue;
        if (_nextGuaranteedReward < 0 ||
            at < _guaranteedRewards[static_cast<size_t>(_nextGuaranteedReward)].OpenAtSpins)
            _nextGuaranteedReward = static_cast<int>(i);
    }
    RefreshTexts();
}

// Catches up from the saved count: a car whose count has been reached but which is still locked is
// unlocked here, without a popup. Cars already unlocked are skipped.
void SpinWindow::UnlockAlreadyReceivedCars() {
    const int spins = GetCurrentSpins();
    for (const SpinGuaranteedReward& r : _guaranteedRewards)
        if (r.OpenAtSpins <= spins && !CarSelection::IsCarUnlocked(r.CarIndex)) {
            if (CarSelection* s = _carSelection.Get())
                s->UnlockCar(r.CarIndex, false);
            else
                CarSelection::UnlockCarSilent(r.CarIndex);
        }
}

// Shows the spins made plus the part of the current one collected so far. With max 20 and 4 spins,
// ratio 0.5 gives 4.5 / 20 = 0.225, and ratio 1 gives 0.25, the same fill as 5 counted spins, so
// the bar does not jump when the count goes up.
void SpinWindow::SetScaleFill(float ratio) {
    UI::ScaleBar* bar = _scaleBar.Get();
    const int max = GuaranteedRewardMaxSpin();
    if (!bar || max <= 0) return;
    const float fill = std::min(1.0f, (static_cast<float>(_currentSpins) + ratio) / static_cast<float>(max));
    // A closed window runs no routine: its bar is set at once and rises once it is shown.
    if (bar->gameObject()->activeInHierarchy())
        bar->RaiseFill(fill);
    else
        bar->SetFill(fill);
}

void SpinWindow::RefreshTexts() {
    if (Text* t = _spinsCountText.Get()) {
        const int max = GuaranteedRewardMaxSpin();
        // Capped at the largest guaranteed count: 25 spins with max 20 read "20/20".
        t->text = max > 0 ? std::to_string(std::min(_currentSpins, max)) + "/" + std::to_string(max)
                          : std::to_string(_currentSpins);
    }
    if (Text* t = _nextRewardText.Get()) {
        const SpinGuaranteedReward* next = NextGuaranteedReward();
        const int left = next ? next->OpenAtSpins - _currentSpins : 0;
        t->text =
            next ? "NEW CAR IN " + std::to_string(left) + (left == 1 ? " SPIN: " : " SPINS: ") + next->CarName
                 : "ALL WHEEL CARS WON";
    }
}

// Switches everything that differs between waiting and spinning. It may be called again in the
// same state: the rim is asked first whether it spins, so its animation is not restarted.
void SpinWindow::SetIdle(bool idle) {
    if (GameObject* blocker = _blockInputImage.Get()) blocker->SetActive(!idle);
    // The free button also needs a ready countdown; the video button below does not.
    if (Button* b = _spinButton.Get()) b->SetInteractable(idle && FreeSpinReady() && !_wheelPieces.empty());
    if (Button* b = _adSpinButton.Get()) b->SetInteractable(idle && !_wheelPieces.empty());
    if (SpinOuterCircleAnimation* rim = _outerCircleAnimation.Get()) {
        if (idle && rim->Spinning())
            rim->Idle();
        else if (!idle && !rim->Spinning())
            rim->Spin();
    }
    if (UI::ShakeUI* shake = _spinButtonAnimation.Get()) {
        if (idle && FreeSpinReady())
            shake->ContinueShake();
        else
            shake->Stop();
    }
}

bool SpinWindow::StartSpin() {
    if (_spinning || _wheelPieces.empty() || !_spinRotation) return false;
    _spinning = true;
    // LandedPiece returns null from here until the wheel stops.
    _landed = false;
    SetIdle(false);
    const int target = _spinRotation->GetRandomPieceIndex();
    // The callback runs seconds later; this reference tells it whether the window's object still
    // exists before any member is touched.
    Ref<GameObject> self(gameObject());
    _spinRotation->WheelRotate(target, [this, self](const WheelPiece& piece) {
        if (!self) return;
        _landed = true;
        _landedPiece = piece;
        Log::Info("Spin landed on piece " + std::to_string(piece.Index) + ": " + DescribePiece(piece));
        // With a popup the spin stays open until the prize has been claimed and collected; without
        // one it is counted right here.
        if (SpinRewardPopUp* popup = _rewardPopUp.Get())
            popup->ShowRewardWith(piece);
        else
            SpinComplete();
    });
    return true;
}

bool SpinWindow::StartFreeSpin() {
    DailyReward::RewardCountdown* free = _freeSpinCountdown.Get();
    if (!free || !free->IsRewardReady() || _spinning) return false;
    // The countdown is reset only after the spin has started, so a refused spin does not use up
    // the free one.
    if (!StartSpin()) return false;
    free->ResetCountdown();  // the next free spin a countdown from now
    FreeSpinChanged.Raise(false);
    return true;
}

void SpinWindow::SpinComplete() {
    // More than one signal can end a spin; the first clears _spinning and later ones are ignored,
    // so a spin counts once.
    if (!_spinning) return;
    _spinning = false;
    ++_currentSpins;
    SetIdle(true);
    // Stored before the event and the unlock: listeners reading GetCurrentSpins see the new count,
    // and a car not unlocked below is caught up by UnlockAlreadyReceivedCars on a later start.
    PlayerPrefs::SetInt(kSpins, _currentSpins);
    RefreshTexts();
    OnSpinComplete.Raise();
    const SpinGuaranteedReward* next = NextGuaranteedReward();
    // Equality is enough: the next reward lies strictly above the count when chosen, and the count
    // grows by one per spin.
    if (next && _currentSpins == next->OpenAtSpins) {
        if (CarSelection* s = _carSelection.Get())
            s->UnlockCar(next->CarIndex, true);
        else
            CarSelection::UnlockCarSilent(next->CarIndex);
        Log::Info("Spin " + std::to_string(_currentSpins) + " gives car " + std::to_string(next->CarIndex));
        if (SpinRewardPopUp* popup = _guaranteedRewardPopUp.Get())
            popup->ShowRewardWith("NEW CAR: " + next->CarName, true);
        // Also rewrites the texts, which RefreshTexts above left at 0 spins to go for the car just
        // given.
        ChooseNextGuaranteed();
    }
}

void SpinWindow::EnableCanvas() {
    if (GameObject* w = _spinWindowCanvas.Get()) w->SetActive(true);
    // Opened, the bar shows the spins made at once; it rises as a spin is counted.
    if (UI::ScaleBar* bar = _scaleBar.Get(); bar && !_spinning && GuaranteedRewardMaxSpin() > 0)
        bar->SetFill(std::min(
            1.0f, static_cast<float>(_currentSpins) / static_cast<float>(GuaranteedRewardMaxSpin())));
    RefreshTexts();
    // Opened during a spin, the window keeps its input blocked and its buttons off.
    SetIdle(!_spinning);
    SendSpinPopUpShow();
}

void SpinWindow::DisableCanvas() {
    if (_spinning) return;  // a spin in progress finishes in view
    if (GameObject* w = _spinWindowCanvas.Get()) w->SetActive(false);
}

void SpinWindow::EnableCanvasIfFirstPlay() {
    // Uses the value read in Start; a later change of the saved one has no effect here.
    if (_firstPlay > 1) EnableCanvas();
}

void SpinWindow::SendSpinPopUpShow() {
    AnalyticsEvents::SendSingleEventTriggered(EventButtons::SpinPopUpShow);
}
void SpinWindow::SendSpinRewardedStart() {
    AnalyticsEvents::SendParametrisedEventTriggered(EventButtons::SpinPopUpActivity,
                                                    EventParametersButtons::ButtonName,
                                                    EventParametersButtons::Rewarded);
}
void SpinWindow::SendSpinBack() {
    AnalyticsEvents::SendParametrisedEventTriggered(
        EventButtons::SpinPopUpActivity, EventParametersButtons::ButtonName, EventParametersButtons::Back);
}

}  // namespace TarnGame::Menu
