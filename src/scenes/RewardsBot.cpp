/*
 * Walks the garage's reward windows as a small state machine: a call looks at what is on screen,
 * makes at most one successful click through the Autoplay bot and returns, so the game can react
 * before the next call. Progress carries the step and its start time between calls. Step goes
 * through the daily reward, opening the wheel, the spin, its prize and closing up, in that order.
 * CloseOpenWindows keeps no progress and works only from what is shown.
 */
#include "scenes/RewardsBot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "rewards/DailyReward.h"
#include "rewards/Reward.h"
#include "rewards/RewardCountdown.h"
#include "rewards/SpinRewardPopUp.h"
#include "rewards/SpinWindow.h"
#include "scenes/Autoplay.h"

namespace TarnGame::RewardsBot {
using namespace TarnEngine;

namespace {
// These paths must match the garage's object hierarchy: when one no longer resolves, Shown reports
// that window as closed and the bot goes on trying to open it.
constexpr const char* Calendar = "GarageCanvas/DailyReward/Calendar";
constexpr const char* ClaimDay = "GarageCanvas/DailyReward/Calendar/Window/Body/Claim";
constexpr const char* CloseCalendar = "GarageCanvas/DailyReward/Calendar/Window/Body/Close";
constexpr const char* OpenCalendar = "GarageCanvas/Downbar/DailyReward";
constexpr const char* Wheel = "GarageCanvas/SpinWheel/Wheel";
constexpr const char* OpenWheel = "GarageCanvas/Downbar/Spin";
constexpr const char* FreeSpin = "GarageCanvas/SpinWheel/Wheel/Window/Body/FreeSpin";
constexpr const char* VideoSpin = "GarageCanvas/SpinWheel/Wheel/Window/Body/VideoSpin";
constexpr const char* ClaimPrize = "GarageCanvas/SpinWheel/Prize/Window/Body/Claim";
constexpr const char* ClaimCar = "GarageCanvas/SpinWheel/CarPrize/Window/Body/Claim";
constexpr const char* CloseWheel = "GarageCanvas/SpinWheel/Wheel/Window/Body/Close";
constexpr double GiveUpSeconds = 40;  // real seconds for one step (a spin takes 7, a video about 5)

// A window that exists under an inactive parent counts as not shown, the same as one that is
// missing.
bool Shown(const char* path) {
    GameObject* go = Runtime::Get().Find(path);
    return go && go->activeInHierarchy();
}

// Restarting the clock with the step gives every step its own full GiveUpSeconds.
void Next(Progress& p) {
    ++p.step;
    p.since = Time::unscaledTime();
}
}  // namespace

// True tells the caller to call again later, also during a spin, when nothing is clicked. The car
// prize is tried before the wheel's close button.
bool CloseOpenWindows(Autoplay& bot) {
    auto* wheel = Runtime::Get().FindObjectOfType<Menu::SpinWindow>();
    if (wheel && wheel->Spinning()) return true;  // let it land; the steps claim nothing here
    if (Shown(ClaimCar) && bot.TryClick(ClaimCar)) return true;
    if (Shown(Calendar) && bot.TryClick(CloseCalendar)) return true;
    if (Shown(Wheel) && bot.TryClick(CloseWheel)) return true;
    return false;
}

bool Step(Autoplay& bot, Progress& p) {
    Runtime& rt = Runtime::Get();
    auto* daily = rt.FindObjectOfType<Menu::DailyReward::DailyReward>();
    auto* wheel = rt.FindObjectOfType<Menu::SpinWindow>();
    // A negative start time marks a fresh Progress, so the clock starts at the first call.
    if (p.since < 0) p.since = Time::unscaledTime();
    // Running out of time ends the whole sequence, not just the current step.
    if (Time::unscaledTime() - p.since > GiveUpSeconds) {
        Autoplay::Report("rewards step " + std::to_string(p.step) + " gave up");
        return true;
    }
    switch (p.step) {
        case 0: {  // the daily reward
            if (!daily) {
                Next(p);
                return false;
            }
            if (!daily->IsReady()) {
                auto* c = daily->_rewardCountdown.Get();
                Autoplay::Report("daily reward not ready, next in " +
                                 Menu::DailyReward::RewardCountdown::FormatSpan(c ? c->SecondsLeft() : 0));
                Next(p);
                return false;
            }
            if (!Shown(Calendar)) {
                bot.TryClick(OpenCalendar);
                return false;
            }
            // The day is counted from 1 for the report: cell index 2 is day 3 and reads
            // _rewards[2]. Day, streak and prize text are taken before the click, since claiming
            // moves the state on.
            const int day = daily->CurrentCellIndex() + 1;
            const int streak = daily->ActiveDayIndex();
            Menu::DailyReward::Reward* cell = daily->_rewards[static_cast<size_t>(day - 1)].Get();
            const std::string paid = cell ? cell->Describe(1) : "nothing";
            if (!bot.TryClick(ClaimDay)) return false;
            // Reported only if the click advanced the active day by exactly one; the step moves on
            // either way.
            if (daily->ActiveDayIndex() == streak + 1)
                Autoplay::Report("daily reward day " + std::to_string(day) + " +" + paid);
            Next(p);
            return false;
        }
        case 1:  // close the calendar, open the wheel
            if (Shown(Calendar)) {
                bot.TryClick(CloseCalendar);
                return false;
            }
            if (!wheel) return true;
            if (!Shown(Wheel)) {
                bot.TryClick(OpenWheel);
                return false;
            }
            Next(p);
            return false;
        case 2:  // one spin: the free one, else for a video
            // A turning wheel, not a click, is what ends this step, so a click without effect is
            // simply repeated.
            if (wheel->Spinning()) {
                Next(p);
                return false;
            }
            // The free spin gets one second to become ready before the video button is tried.
            if (wheel->FreeSpinReady())
                bot.TryClick(FreeSpin);
            else if (Time::unscaledTime() - p.since > 1)
                bot.TryClick(VideoSpin);
            return false;
        case 3:  // its prize
            if (!Shown(ClaimPrize) || !wheel->LandedPiece()) return false;
            {
                const std::string prize = Menu::DescribePiece(*wheel->LandedPiece());
                if (bot.TryClick(ClaimPrize)) {
                    Autoplay::Report("spin prize " + prize);
                    Next(p);
                }
            }
            return false;
        default:  // the spin counted, a wheel car claimed, the wheel closed
            // Claiming the prize can still leave the wheel busy or a car window open, so these are
            // dealt with before the wheel is closed.
            if (wheel->Spinning()) return false;
            if (Shown(ClaimCar)) {
                bot.TryClick(ClaimCar);
                return false;
            }
            if (Shown(Wheel)) {
                bot.TryClick(CloseWheel);
                return false;
            }
            return true;
    }
}

}  // namespace TarnGame::RewardsBot
