// The rewarded gate: what one view earns and in which order, what is remembered across a
// relaunch, the views counter, failures, and a gate that is gone when the answer arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "ads/rewarded/RewardedViewsConstraint.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/VideoAdAnalytics.h"
#include "garage/ui/UniqueId.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;
using namespace TarnGame;
using TarnGame::Ads::RewardedConstraint;
using TarnGame::Ads::RewardedViewsConstraint;

namespace {

// Drives a rewarded gate by hand and checks what it raises, stores and shows. MakeGate hooks the
// gate's events to one shared list and the constructor adds the analytics hub to it, so the order
// across both can be compared. Tests clear that list just before the step they measure. Relaunch
// destroys the gate but leaves the preferences alone, so a second MakeGate with the same id meets
// whatever the first one stored.
class Gate : public AdsTest::AdsFixture {
protected:
    Gate() {
        // The event name is joined with its last argument, so a view reads "VideoAd:Garage"; an
        // event without a value ends in a bare colon.
        sub = Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
            [this](const std::string& e, const std::optional<std::string>&,
                   const std::optional<std::string>& v) { log.push_back(e + ":" + v.value_or("")); });
    }
    // The hub's event is static and the handler holds this fixture, so a subscription left behind
    // would write into a destroyed log.
    ~Gate() override { Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(sub); }

    struct Options {
        int needed = 1;
        bool saveOne = false, remember = true, onStart = false;
    };
    // A gate object as a scene builder makes it: id and analytics first, then the gate.
    RewardedConstraint* MakeGate(const Options& o, bool withViews = false, Text** label = nullptr) {
        GameObject* go = GameObject::Create("Gate");
        go->SetActive(false);  // configured before it wakes, as in a scene load
        // The id is part of the preference keys, so it has to stay the same for a gate made after
        // Relaunch to find the earlier state.
        go->AddComponent<UI::UniqueId>()->Id = "Garage_gate";
        go->AddComponent<Analytics::VideoAdAnalytics>();
        auto* gate = go->AddComponent<RewardedConstraint>();
        gate->_neededViews = o.needed;
        gate->_saveOneReward = o.saveOne;
        gate->_rememberResult = o.remember;
        gate->_activateRewardedOnStart = o.onStart;
        gate->_screenName = "Garage";
        // Listeners go on before activation; otherwise whatever the gate raises while waking or
        // starting would be missed.
        gate->AdFinished.Subscribe([this] { log.push_back("AdFinished"); });
        gate->AdIntermediateFinished.Subscribe([this] { log.push_back("Intermediate"); });
        gate->_adWatchFinished.AddListener([this] { log.push_back("_adWatchFinished"); });
        gate->_adWatchFinishedOnLaunch.AddListener([this] { log.push_back("OnLaunch"); });
        gate->_adWatchFailed.AddListener([this] { log.push_back("Failed"); });
        if (withViews) {
            auto* views = go->AddComponent<RewardedViewsConstraint>();
            views->_rewardedConstrained = gate;
            views->_textTemplate = "Watch";
            views->_screenName = "Garage";
            // The caller's pointer is replaced on each call, so after a relaunch it refers to the
            // new label and not to the destroyed one.
            if (label) {
                *label = go->AddComponent<Text>();
                views->_text = *label;
            }
        }
        go->SetActive(true);
        RunFor(0.05);
        return gate;
    }
    // Frames run after Destroy so that the old gate is gone before a new one is made; the log is
    // cleared last to drop anything raised on the way out.
    void Relaunch(RewardedConstraint* gate) {
        Destroy(gate->gameObject());
        RunFor(0.05);
        log.clear();
    }

    using Lines = std::vector<std::string>;
    Lines log;
    SubscriptionId sub = 0;
    // The gate's id appears twice in this key: "Garage_gate" + "Garage_gate" +
    // "_IsRewardedWatched".
    const std::string watchedKey = "Garage_gateGarage_gate_IsRewardedWatched";
};

TEST_F(Gate, OneViewEarnsTheRewardInOrderAndARelaunchRemembersIt) {
    struct Case {
        const char* name;
        Options o;
        Lines relaunch;  // what a new gate with the same id raises on creation
    };
    // The braces fill Options in declaration order: needed, saveOne, remember, onStart.
    const std::vector<Case> cases = {
        {"remember, hand out on start", {1, false, true, true}, {"OnLaunch"}},
        {"remember, stay quiet", {1, false, true, false}, {}},
        {"forget", {1, false, false, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the watched flag stored by the previous case would still be set for the
        // next gate.
        PlayerPrefs::DeleteAll();
        RewardedConstraint* gate = MakeGate(c.o);
        log.clear();
        gate->RewardedResult(true);
        EXPECT_EQ(log, (Lines{"AdFinished", "_adWatchFinished", "VideoAd:Garage"}));
        EXPECT_EQ(PlayerPrefs::GetInt(watchedKey), 1);  // stored even when not remembered
        Relaunch(gate);
        RewardedConstraint* again = MakeGate(c.o);
        EXPECT_EQ(log, c.relaunch);
        // In the "forget" case the key holds 1 and yet the new gate reports the ad as not watched.
        EXPECT_EQ(again->AdWatched(), c.o.remember);
        Relaunch(again);
    }
}

TEST_F(Gate, AFailedViewCountsNothing) {
    RewardedConstraint* gate = MakeGate({});
    log.clear();
    gate->RewardedResult(false);
    EXPECT_EQ(log, (Lines{"Failed"}));
    EXPECT_FALSE(PlayerPrefs::HasKey(watchedKey));
}

TEST_F(Gate, WithoutTheAdServiceAViewFails) {
    RewardedConstraint* gate = MakeGate({});
    log.clear();
    // No facade was made, and the failure is raised within this call, before any frame runs.
    gate->WatchAd();
    EXPECT_EQ(log, (Lines{"Failed"}));
    EXPECT_TRUE(logs.Contains("no ad service"));
}

TEST_F(Gate, ViewsAreCountedUntilEnoughAndThenHandedOutOnEveryStart) {
    // Starts as if one of three views had been earned in an earlier session; {3} sets only the
    // needed views and leaves the other options at their defaults.
    PlayerPrefs::SetInt("Garage_gate_CurrentRewardedViews", 1);
    Text* label = nullptr;
    RewardedConstraint* gate = MakeGate({3}, true, &label);
    EXPECT_EQ(label->text, "Watch 1 / 3");
    log.clear();
    gate->RewardedResult(true);
    EXPECT_EQ(log, (Lines{"Intermediate", "VideoAd:Garage"}));
    EXPECT_EQ(label->text, "Watch 2 / 3");
    log.clear();
    gate->RewardedResult(true);
    // The view that takes the count from 2 to 3 still raises the intermediate event, and the
    // finishing events follow it.
    EXPECT_EQ(log, (Lines{"Intermediate", "AdFinished", "_adWatchFinished", "VideoAd:Garage"}));
    EXPECT_EQ(PlayerPrefs::GetInt("Garage_gate_CurrentRewardedViews"), 3);
    Relaunch(gate);
    MakeGate({3}, true, &label);
    // With 3 of 3 stored, the start raises the normal finishing events, not the on-launch one, and
    // no intermediate event since no view was added.
    EXPECT_EQ(log, (Lines{"AdFinished", "_adWatchFinished", "VideoAd:Garage"}));
    EXPECT_EQ(label->text, "Watch 3 / 3");
}

TEST_F(Gate, AvailabilityFollowsTheNetworkAndAGateGoneBeforeTheAnswerIsSkipped) {
    auto* ads = MakeFacade();
    ads->InitializeAds();
    RewardedConstraint* gate = MakeGate({});
    int available = 0;
    gate->_rewardAvailable.AddListener([&] { ++available; });
    ASSERT_TRUE(RunUntil([&] { return available > 0; }, 3));
    EXPECT_TRUE(gate->IsRewardAvailable());
    log.clear();
    gate->WatchAd();
    ASSERT_TRUE(RunUntil([&] { return net().ShownScreen() != nullptr; }, 2));
    Destroy(gate->gameObject());  // the scene is left while the video plays
    RunFor(10);
    // An empty log means that neither a reward nor a failure was raised for the destroyed gate.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(watchedKey));
}

}  // namespace
