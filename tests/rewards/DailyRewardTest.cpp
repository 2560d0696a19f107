// The calendar on an injected clock: the first days of a new player, claims, the x3 route and
// its label, a car day, double presses, and a streak that runs past the last day.
#include <gtest/gtest.h>

#include "flow/PrefsKeys.h"
#include "garage/Currency.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/DailyReward.h"
#include "rewards/NewBaseReward.h"
#include "rewards/Reward.h"
#include "rewards/RewardCountdown.h"

using namespace TarnEngine;
using namespace TarnGame::Menu::DailyReward;
using TarnGame::Menu::Currency;
namespace Keys = TarnGame::PrefsKeys;

namespace {
constexpr long long kT0 = 1798797600;  // 2027-01-01T10:00:00Z
// Length in seconds of the full countdown these tests expect between two calendar days. It is the
// unit for the time jumps below.
constexpr long long kDay = 24 * 3600;

// Each test builds one calendar scene by hand and then drives it through Advance and the claim
// methods. Stored values go in before any component exists, and references are filled in before
// the first frames run, so start-up code meets a complete scene. Results are read back from the
// wallet, the stored streak and the panel.
struct Calendar {
    HeadlessHarness h;
    DailyReward* calendar = nullptr;
    Currency* wallet = nullptr;
    Text* tripleLabel = nullptr;
    Button* triple = nullptr;
    long long now = kT0;

    // Days: dollars 100, coins 5, dollars 300, then a car (roster slot 3, 2000 dollars if owned).
    explicit Calendar(int launchCount, int streak = -1) {
        h.LoadScene("Empty");
        WallClock::StartAt(kT0);
        PlayerPrefs::SetInt(std::string(Keys::LaunchCount), launchCount);
        // The default of -1 leaves the key unwritten, so the calendar meets a store without a
        // streak. Passing 0 would write a real zero instead.
        if (streak >= 0) PlayerPrefs::SetInt(std::string(Keys::DailyRewardStreak), streak);
        wallet = GameObject::Create("Wallet")->AddComponent<Currency>();
        GameObject* go = GameObject::Create("Daily");
        auto* countdown = go->AddComponent<RewardCountdown>();
        calendar = go->AddComponent<DailyReward>();
        calendar->_rewardCountdown = countdown;
        calendar->_rewardPanel = GameObject::Create("Panel", &go->transform);
        calendar->_claimButton = GameObject::Create("Claim")->AddComponent<Button>();
        triple = GameObject::Create("Triple")->AddComponent<Button>();
        calendar->_tripleRewardButton = triple;
        tripleLabel = GameObject::Create("TripleLabel")->AddComponent<Text>();
        calendar->_tripleReward = tripleLabel;
        AddDay<DollarsReward>(100);
        AddDay<DiamondsReward>(5);
        AddDay<DollarsReward>(300);
        // The car cell is built by hand because its prize has a roster slot and a fallback sum
        // where AddDay expects a single _rewardAmount.
        GameObject* cell = GameObject::Create("Day4");
        auto* car = cell->AddComponent<CarReward>();
        car->_carRewardIndex = 3;
        car->_ownedCarDollars = 2000;
        Link(cell, car);
        // These frames come last, after all four days are linked. Tests may check the calendar's
        // first decision straight after construction.
        h.RunFrames(2);
    }
    // Prize must derive from NewBaseReward and have an _rewardAmount field. The cell's number is
    // the list size plus one, so the calls in the constructor make Day1, Day2 and Day3.
    template <typename Prize>
    void AddDay(int amount) {
        GameObject* cell = GameObject::Create("Day" + std::to_string(calendar->_rewards.size() + 1));
        auto* prize = cell->AddComponent<Prize>();
        prize->_rewardAmount = amount;
        Link(cell, prize);
    }
    void Link(GameObject* cell, NewBaseReward* prize) {
        auto* r = cell->AddComponent<Reward>();
        r->_reward = prize;
        // The position in this list is the day index that CurrentCellIndex is compared with, so
        // the order of the calls decides which prize belongs to which streak.
        calendar->_rewards.emplace_back(r);
    }
    // Sets the wall clock to an absolute time and then runs frames so the countdown can notice it.
    // The 1.5 seconds of frames are not added to now, so tests should keep a margin larger than
    // that around a deadline.
    void Advance(long long seconds) {
        now += seconds;
        WallClock::StartAt(now);
        h.RunFor(1.5);
    }
    // The fallback of -99 cannot be mistaken for a streak, so a key that was not written shows up
    // as a failure instead of passing for 0.
    int Streak() { return PlayerPrefs::GetInt(std::string(Keys::DailyRewardStreak), -99); }
    bool PanelShown() { return calendar->_rewardPanel->activeSelf(); }
};
}  // namespace

TEST(DailyReward, NewPlayerWaitsThenSecondLaunchGetsDayOneAtOnce) {
    {
        Calendar c(0);
        EXPECT_FALSE(c.calendar->IsReady());
        EXPECT_FALSE(c.PanelShown());
        EXPECT_EQ(c.Streak(), 0);
        // Still a whole day, because the two frames run by the constructor are too short to take a
        // second off.
        EXPECT_EQ(c.calendar->_rewardCountdown->SecondsLeft(), kDay);
        c.Advance(kDay - 10);
        EXPECT_FALSE(c.calendar->IsReady());
        // The two jumps add up to a day plus 10 seconds, which is past the deadline. The first one
        // stopped 10 seconds short of it.
        c.Advance(20);
        EXPECT_TRUE(c.calendar->IsReady());
        EXPECT_TRUE(c.PanelShown());
    }
    Calendar c(1);
    EXPECT_TRUE(c.calendar->IsReady());
    EXPECT_TRUE(c.PanelShown());
    const int before = c.wallet->Dollars();
    c.calendar->ClaimReward();
    c.calendar->ClaimReward();  // a second press pays nothing more
    EXPECT_EQ(c.wallet->Dollars(), before + 100);
    EXPECT_EQ(c.Streak(), 1);
    EXPECT_FALSE(c.calendar->IsReady());
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::RewardClaimedToday), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString(std::string(Keys::LastClaimedRewardTime), ""), "2027-01-01T10:00:00Z");
    // The next day opens a full countdown later, not before.
    c.Advance(kDay - 60);
    EXPECT_FALSE(c.calendar->IsReady());
    // Nearly two days have now passed since the claim, yet only the second cell opens. Waiting
    // longer neither skips a day nor resets the streak.
    c.Advance(kDay);
    EXPECT_TRUE(c.calendar->IsReady());
    EXPECT_EQ(c.calendar->CurrentCellIndex(), 1);
}

TEST(DailyReward, TripleLabelIsWhatThePlayerGets) {
    Calendar c(1);
    // Showing the calendar again and again never grows the label or the payout.
    for (int i = 0; i < 3; ++i) c.calendar->CheckPopupState();
    EXPECT_TRUE(c.triple->gameObject()->activeSelf());
    // Three times the first day's 100. If each showing tripled the previous result, the repeated
    // calls above would have pushed the label to 900 and beyond.
    EXPECT_EQ(c.tripleLabel->text, "x3  300");
    const int before = c.wallet->Dollars();
    c.calendar->TripleRewardAmount();
    // The tripled sum replaces the plain reward: the wallet gains 300, not 100 plus 300, and the
    // streak moves by one as with a normal claim.
    EXPECT_EQ(c.wallet->Dollars(), before + 300);
    EXPECT_EQ(c.Streak(), 1);
    EXPECT_FALSE(c.calendar->IsReady());
    c.calendar->TripleRewardAmount();  // the video's answer again, before the next day
    EXPECT_EQ(c.wallet->Dollars(), before + 300);
}

TEST(DailyReward, CarDayHasNoMultiplyAndPaysDollarsWhenOwned) {
    struct Case {
        bool owned;
        int dollars;  // paid
    } cases[] = {{false, 0}, {true, 2000}};
    for (const Case& k : cases) {
        // A stored streak of 3 selects index 3, the car cell.
        Calendar c(2, 3);
        // Ownership is written after the calendar has already run frames, so the payout has to
        // depend on the flag as it stands later, not on a value kept from start-up.
        if (k.owned) PlayerPrefs::SetInt(Keys::Indexed(Keys::BoughtCar, 3), 1);
        c.Advance(kDay + 5);  // the stored countdown (none) starts full on this visit
        ASSERT_TRUE(c.calendar->IsReady());
        EXPECT_EQ(c.calendar->CurrentCellIndex(), 3);
        EXPECT_FALSE(c.triple->gameObject()->activeSelf());
        const int before = c.wallet->Dollars();
        c.calendar->TripleRewardAmount();  // no multiply route for a car: nothing happens
        // The refused multiply must leave the day open as well as unpaid, or the ordinary claim
        // below would have nothing to give.
        EXPECT_EQ(c.Streak(), 3);
        c.calendar->ClaimReward();
        EXPECT_EQ(c.Streak(), 4);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::Indexed(Keys::BoughtCar, 3), 0), 1);
        // A car not yet owned is handed over and the balance stays put. An owned one adds 2000
        // dollars. The bought flag ends at 1 either way.
        EXPECT_EQ(c.wallet->Dollars(), before + k.dollars) << k.owned;
    }
}

TEST(DailyReward, StreakPastTheLastDayStartsTheWeekAgain) {
    // With four cells, a streak of 4 wraps to index 0.
    Calendar c(0, 4);
    c.Advance(kDay + 5);
    ASSERT_TRUE(c.calendar->IsReady());
    EXPECT_EQ(c.calendar->CurrentCellIndex(), 0);
    const int before = c.wallet->Dollars();
    c.calendar->ClaimReward();
    EXPECT_EQ(c.wallet->Dollars(), before + 100);
    // The stored streak keeps growing and only the cell index wraps: 5 leads to index 1, the
    // second day.
    EXPECT_EQ(c.Streak(), 5);
    EXPECT_EQ(c.calendar->CurrentCellIndex(), 1);
}
