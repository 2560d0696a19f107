/*
 * Animates the pay on a label with two tweens that both write through Show: _raise counts up to
 * the pay, and _multiplier scales the number the label then holds. The popup's total changes only
 * when the multiplier tween completes, so Finish has to complete the tweens rather than just stop
 * them.
 */
#include "levels/rewards/RewardedCash.h"

#include <cmath>
#include <string>

#include "levels/rewards/RewardPopUp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void RewardedCash::Show(long long value) {
    if (auto* t = _text.Get()) t->text = std::to_string(value);
}

int RewardedCash::ShownAmount() const {
    int v = 0;
    if (auto* t = _text.Get()) ParseInt(t->text, v);
    return v;
}

bool RewardedCash::IsCounting() const {
    return (_raise && _raise->IsActive()) || (_multiplier && _multiplier->IsActive());
}

void RewardedCash::ActivateTextRaise(int amount, float duration) {
    TweenTo(amount, duration, 0);
}

void RewardedCash::TweenTo(int amount, float duration, int start) {
    if (_raise) _raise->Kill();
    Show(start);
    // The getter and setter lambdas share this value, and it must outlive the call because the
    // tween keeps using it.
    auto value = std::make_shared<float>(static_cast<float>(start));
    _raise = Tweens::To([value] { return *value; },
                        [this, value](const float& v) {
                            *value = v;
                            Show(std::llround(v));
                        },
                        static_cast<float>(amount), duration);
    _raise->SetTarget(this, this);
    // Ends on the integer itself: a float holds whole numbers exactly only up to 16,777,216, so a
    // larger pay could otherwise end slightly off.
    _raise->OnComplete([this, amount] { Show(amount); });
}

void RewardedCash::ActivateMultiplier() {
    RewardPopUp* popup = _rewardPopup.Get();
    if (!popup) {
        Log::Error("RewardedCash on \"" + name() + "\": no reward popup; the multiplier is not applied");
        return;
    }
    if (_raise && _raise->IsActive()) _raise->Kill(true);  // count from the full pay, not midway
    if (_multiplier) _multiplier->Kill();
    // Read back from the label text, which is why a running raise is completed first.
    const int start = ShownAmount();
    const float end = popup->RewardedMultiplier();
    _multiplier = Tweens::To([this] { return _currentMultiplier; },
                             [this, start](const float& m) {
                                 _currentMultiplier = m;
                                 // Rounds down while counting: a pay of 250 at multiplier 1.33 is
                                 // 332.5 and shows 332.
                                 Show(static_cast<long long>(std::floor(static_cast<double>(m) * start)));
                             },
                             end, _duration);
    _multiplier->SetTarget(this, this);
    _multiplier->OnComplete([this] {
        // Looked up again because the popup may be gone by the time the count ends.
        if (RewardPopUp* p = _rewardPopup.Get()) {
            p->SetMoneyAmount(_currentMultiplier);
            Show(p->TotalMoney());  // the label ends on exactly what will be paid
        }
    });
}

void RewardedCash::Finish() {
    if (_raise && _raise->IsActive()) _raise->Kill(true);
    if (_multiplier && _multiplier->IsActive()) _multiplier->Kill(true);
}

void RewardedCash::OnDestroy() {
    // The tween callbacks hold this, so they must not outlive the label.
    if (_raise) _raise->Kill();
    if (_multiplier) _multiplier->Kill();
}

}  // namespace TarnGame::Game
