#pragma once
// The countdown to the next reward (the next calendar day, the next free spin). It keeps
// running while the game is closed: the wall-clock time and the seconds left are stored
// ("LastSavedTime" as ISO-8601 UTC text, "LastSavedCountdown" in whole seconds) when it starts,
// when the application is paused and when it is destroyed, and the wall-clock time since then
// is taken off at the next restore (and again on resume, so time spent in the background is
// never lost to a later save).
//
// Guards: a stored time that does not read as UTC text, or seconds outside 0..length, restore
// as a fresh full countdown; a clock turned back (now before the stored time) counts as no time
// passed and the countdown goes on from where it was, so it is never ready early. The time left
// is worked out from the wall clock on every tick rather than counted down, so a frame hitch, a
// pause or a time-zone change cannot skew it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu::DailyReward {

class RewardCountdown : public TarnEngine::ComponentT<RewardCountdown> {
public:
    TarnEngine::Event<> RewardReady;  // raised when the countdown reaches zero

    int _countdownHours = 24;                          // authored, 0..48
    int _countdownMinutes = 0;                         // authored, 0..60
    int _countdownSeconds = 0;                         // authored, 0..60
    TarnEngine::Ref<TarnEngine::Text> _countdownText;  // authored, may be absent
    std::string _countdownTimeFormat = "{0}";          // authored: {0} = H:MM:SS, total hours
    std::string _readyText = "READY";                  // authored
    // The two keys it stores under (the calendar's by default; the wheel's free spin has its own).
    std::string _savedTimeKey;
    std::string _savedCountdownKey;

    long long LengthSeconds() const;
    long long SecondsLeft() const { return _span; }

    // Restore from the store: missing or unreadable keys start a full countdown.
    void UpdateCurrentTime();
    void SetReady();
    void ForceSetReady() { SetReady(); }
    // A full countdown from now, stored at once (a kill before the next save loses nothing).
    void ResetCountdown();
    bool IsRewardReady() const { return _ready; }
    void StartCountdown();
    void SaveTime();
    // Forgets the stored countdown (the next restore starts a full one).
    void ResetTime();

    // "23:59:59": total hours, then minutes and seconds; never negative.
    static std::string FormatSpan(long long seconds);
    // Seconds left of a countdown of `length` seconds that had `savedLeft` left at `savedAt`
    // (UTC seconds), at `now`; clamped to 0..length, and a clock turned back counts as no time.
    static long long LeftAt(long long savedAt, long long savedLeft, long long now, long long length);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    TarnEngine::Routine Tick();
    void Anchor(long long left);
    void Refresh();
    void ShowLabel();

    long long _span = 0;      // seconds left
    long long _anchorAt = 0;  // wall clock (UTC seconds) when _anchorLeft was true
    long long _anchorLeft = 0;
    bool _ready = false;
    int _i = 0;  // 0 until this countdown has become ready by ticking down
    TarnEngine::RoutineHandle _tick;
};

}  // namespace TarnGame::Menu::DailyReward
