/*
 * Restores, runs and stores a countdown around one anchor: a wall-clock moment and the seconds
 * left at it. UpdateCurrentTime rebuilds the anchor from the store, or falls back to
 * ResetCountdown, and then either calls SetReady or starts the Tick loop. Refresh derives _span
 * from the anchor, and the label, the save and the end of the loop all use that value. Awake must
 * fill in empty keys before the store is used.
 */
#include "rewards/RewardCountdown.h"

#include <algorithm>
#include <cstdio>

#include "flow/PrefsKeys.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu::DailyReward {
using namespace TarnEngine;

long long RewardCountdown::LengthSeconds() const {
    // The default 24 hours give 86400; a negative total counts as 0.
    const long long s = _countdownHours * 3600LL + _countdownMinutes * 60LL + _countdownSeconds;
    return std::max(0LL, s);
}

std::string RewardCountdown::FormatSpan(long long s) {
    s = std::max(0LL, s);
    char buf[32];
    // Hours are not wrapped at 24: 90061 gives 25:01:01.
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

long long RewardCountdown::LeftAt(long long savedAt, long long savedLeft, long long now, long long length) {
    const long long elapsed = std::max(0LL, now - savedAt);
    // With 500 left at time 1000 and a longer length, 300 are left at 1200, none from 1500 on, and
    // still 500 at 900.
    return std::clamp(std::clamp(savedLeft, 0LL, length) - elapsed, 0LL, length);
}

void RewardCountdown::Awake() {
    if (_savedTimeKey.empty()) _savedTimeKey = std::string(PrefsKeys::LastSavedTime);
    if (_savedCountdownKey.empty()) _savedCountdownKey = std::string(PrefsKeys::LastSavedCountdown);
}

void RewardCountdown::UpdateCurrentTime() {
    const long long length = LengthSeconds();
    if (!PlayerPrefs::HasKey(_savedTimeKey) || !PlayerPrefs::HasKey(_savedCountdownKey)) {
        ResetCountdown();
        return;
    }
    const std::string text = PlayerPrefs::GetString(_savedTimeKey, "");
    const auto savedAt = WallClock::ParseUtc(text);
    const int saved = PlayerPrefs::GetInt(_savedCountdownKey, static_cast<int>(length));
    if (!savedAt || saved < 0 || saved > length) {
        Log::Warning("Stored countdown '" + _savedTimeKey + "' = '" + text + "', '" + _savedCountdownKey +
                     "' = " + std::to_string(saved) + " cannot be restored; a full countdown starts");
        ResetCountdown();
        return;
    }
    const long long now = WallClock::Now();
    const long long left = LeftAt(*savedAt, saved, now, length);
    Log::Info("new time span = " + FormatSpan(left));
    if (now < *savedAt) {
        // The clock went back: no time has passed, and the store must not keep a future time.
        Log::Warning("The wall clock is behind the stored countdown time " + text +
                     "; the countdown goes on from where it was");
    }
    // Anchored before SaveTime, which refreshes _span from the anchor and then replaces the stored
    // future time with the present one.
    Anchor(left);
    if (now < *savedAt) SaveTime();
    if (left <= 0) {
        SetReady();
        return;
    }
    // Cleared before the loop starts, because Refresh gives 0 while _ready is set.
    _ready = false;
    StartCountdown();
}

void RewardCountdown::SetReady() {
    _tick.Stop();
    _span = 0;
    _ready = true;
    ShowLabel();
    RewardReady.Raise();
}

void RewardCountdown::ResetCountdown() {
    _ready = false;
    _i = 0;
    Anchor(LengthSeconds());
    SaveTime();
    StartCountdown();
}

void RewardCountdown::StartCountdown() {
    // A restore or reset may come while a loop is running; stopping it keeps one loop at a time.
    _tick.Stop();
    _tick = StartRoutine(Tick());
}

void RewardCountdown::SaveTime() {
    // Only once a countdown exists: a countdown never started saves nothing.
    if (_anchorAt == 0 && !_ready) return;
    // Brings _span up to date so it matches the time stored beside it; a ready countdown stores 0
    // and so is ready again on restore.
    Refresh();
    PlayerPrefs::SetString(_savedTimeKey, WallClock::FormatUtc(WallClock::Now()));
    PlayerPrefs::SetInt(_savedCountdownKey, static_cast<int>(_span));
}

void RewardCountdown::ResetTime() {
    PlayerPrefs::DeleteKey(_savedTimeKey);
    PlayerPrefs::DeleteKey(_savedCountdownKey);
}

void RewardCountdown::Anchor(long long left) {
    _anchorAt = WallClock::Now();
    _anchorLeft = left;
    _span = left;
}

void RewardCountdown::Refresh() {
    if (_ready) {
        _span = 0;
        return;
    }
    const long long now = WallClock::Now();
    // With 300 left anchored at 1000 and 200 left at 1100, a clock set back to 500 anchors 200 at
    // 500.
    if (now < _anchorAt) Anchor(_span);  // turned back while running: hold, never skip ahead
    _span = LeftAt(_anchorAt, _anchorLeft, now, LengthSeconds());
}

void RewardCountdown::ShowLabel() {
    Text* label = _countdownText.Get();
    if (!label) return;
    if (_ready) {
        label->text = _readyText;
        return;
    }
    label->text = Format(_countdownTimeFormat, FormatSpan(_span));
}

Routine RewardCountdown::Tick() {
    while (true) {
        Refresh();
        ShowLabel();
        if (_span <= 0) break;
        co_await WaitForSecondsRealtime(1.0);
    }
    if (_i <= 0) {
        // ResetCountdown puts this back to 0, which lets the next countdown become ready here too.
        _i = 1;
        SetReady();
    }
}

void RewardCountdown::OnApplicationPause(bool paused) {
    if (paused) {
        SaveTime();
        return;
    }
    // Back from the background: the wall clock moved on while the frames stood still.
    if (!_ready && (_anchorAt != 0)) UpdateCurrentTime();
}

void RewardCountdown::OnDestroy() {
    SaveTime();
}

}  // namespace TarnGame::Menu::DailyReward
