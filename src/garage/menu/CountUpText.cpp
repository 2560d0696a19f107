/*
 * Moves a displayed balance towards the latest broadcast value, with SetTarget starting a count
 * and Update advancing it.
 */
#include "garage/menu/CountUpText.h"

#include <cmath>

#include "garage/CurrencyEvents.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void CountUpText::Awake() {
    auto& e = _balance == Balance::Dollars ? CurrencyEvents::OnDollarsChanged : CurrencyEvents::CoinsChanged;
    _sub = e.Subscribe([this](int v) { SetTarget(v); });
}

void CountUpText::OnDestroy() {
    (_balance == Balance::Dollars ? CurrencyEvents::OnDollarsChanged : CurrencyEvents::CoinsChanged)
        .Unsubscribe(_sub);
}

void CountUpText::SetTarget(int value) {
    if (!_hasValue) {
        _hasValue = true;
        _from = _to = _shown = value;
        _t = 1;
        Draw();
        return;
    }
    // Starts from the number on screen, so a change in mid-count carries on without a jump.
    _from = _shown;
    _to = value;
    // A duration of zero or less finishes at once, which also keeps Update from dividing by zero.
    _t = _seconds > 0 ? 0 : 1;
    if (_t >= 1) _shown = _to;
    Draw();
}

void CountUpText::Update() {
    if (_t >= 1) return;
    _t = std::min(1.0f, _t + Time::unscaledDeltaTime() / _seconds);
    // Fast at first, then slowing: from 100 to 200, _t = 0.5 gives 0.75 and shows 175.
    const double eased = 1 - (1 - _t) * (1 - _t);
    _shown = _from + std::llround(static_cast<double>(_to - _from) * eased);
    Draw();
}

void CountUpText::Draw() {
    Text* t = _text.Get();
    if (!t) return;
    t->text = _balance == Balance::Dollars ? Format("{0:N0}", _shown) : std::to_string(_shown);
}

}  // namespace TarnGame::Menu
