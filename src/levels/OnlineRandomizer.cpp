/*
 * Shows a number that drifts at random: Start draws the first value, then Walk calls Redraw after
 * each wait. Both sort their bounds first, so swapped minimum and maximum settings still work.
 */
#include "levels/OnlineRandomizer.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void OnlineRandomizer::Start() {
    const int lo = std::min(_minimumOnline, _maximumOnline), hi = std::max(_minimumOnline, _maximumOnline);
    _currentOnline = _rng.Range(lo, hi + 1);
    Log::Info(Format("Online: {0}", _currentOnline));
    Show();
    if (_randomizeSometimes) StartRoutine(Walk());
}

void OnlineRandomizer::Redraw() {
    const int lo = std::min(_minimumOnline, _maximumOnline), hi = std::max(_minimumOnline, _maximumOnline);
    const int stepLo = std::min(_minimumStep, _maximumStep), stepHi = std::max(_minimumStep, _maximumStep);
    int next = _currentOnline;
    for (int i = 0; i <= MaxRedraws; ++i) {
        const int step = _rng.Range(stepLo, stepHi + 1);
        // From 198 in 100 to 200, a step of 7 up gives 205 and is redrawn; 7 down gives 191 and is
        // kept.
        next = _currentOnline + (_rng.Value() >= 0.5f ? step : -step);
        if (next >= lo && next <= hi) break;
    }
    _currentOnline = std::clamp(next, lo, hi);
    Show();
}

Routine OnlineRandomizer::Walk() {
    while (true) {
        co_await WaitForSecondsRealtime(_randomizationInterval);
        // Being disabled ends the walk for good rather than pausing it, since only Start begins
        // one.
        if (!enabled()) co_return;
        Redraw();
    }
}

void OnlineRandomizer::Show() {
    if (Text* t = _onlineText.Get()) t->text = Format(_onlineTemplate, _currentOnline);
}

}  // namespace TarnGame::Game
