/*
 * Checks a state machine driven by frames: triggers pick transitions, a timed state hands over to
 * its follower, and events fire at set times within a state. Make builds a door machine shared by
 * several tests, whose events append to a list that can be compared, while other tests build a
 * single looping state of their own. Setting a trigger only marks it; the state changes when a
 * frame is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

class AnimatorFixture : public UiFixture {
protected:
    Animator* Make() {
        GameObject* go = GameObject::Create("Door");
        auto* a = go->AddComponent<Animator>();
        // The state added first is the one the machine starts in.
        a->AddState("Closed", 1, true);
        a->AddState("Opening", 0.5f).next = "Open";
        a->AddState("Open", 1, true);
        a->AddTransition("Closed", "Open", "Opening");
        a->AddTransition("", "Slam", "Closed");  // from any state
        a->AddEvent("Opening", 0.25f, [this] { events.push_back("creak"); });
        a->AddEvent("Open", 0, [this] { events.push_back("open"); });
        return a;
    }
    std::vector<std::string> events;
};

TEST_F(AnimatorFixture, TriggerMovesToTheStateAndItsFollower) {
    Animator* a = Make();
    Frames(4);
    EXPECT_EQ(a->currentStateName(), "Closed");
    a->SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Opening");
    EXPECT_FALSE(a->IsTriggerSet("Open"));  // consumed
    Seconds(0.5);
    EXPECT_EQ(a->currentStateName(), "Open");
    Frames(1);
    // "creak" fires halfway through the 0.5 s of Opening, and "open", set at time 0, fires as Open
    // begins.
    EXPECT_EQ(events, (std::vector<std::string>{"creak", "open"}));
    a->SetTrigger(Animator::StringToHash("Slam"));
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Closed");
}

TEST_F(AnimatorFixture, TriggerWithoutTransitionWaitsUntilOneApplies) {
    Animator* a = Make();
    a->Play("Open");
    a->SetTrigger("Open");  // no transition from Open on this trigger
    Frames(3);
    EXPECT_EQ(a->currentStateName(), "Open");
    // An unused trigger stays set, which is why going back to Closed starts the opening without a
    // new SetTrigger.
    EXPECT_TRUE(a->IsTriggerSet("Open"));
    a->Play("Closed");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Opening");
}

TEST_F(AnimatorFixture, LoopingEventsFireEveryLoopAndSamplesPose) {
    GameObject* go = GameObject::Create("Spinner");
    auto* a = go->AddComponent<Animator>();
    float pose = -1;
    int ticks = 0;
    auto& spin = a->AddState("Spin", 0.5f, true);
    spin.sample = [&](float n) { pose = n; };
    a->AddEvent("Spin", 0.25f, [&] { ++ticks; });
    Seconds(1.25);
    EXPECT_EQ(ticks, 3);  // 0.25, 0.75, 1.25
    // 1.25 s is two and a half loops of 0.5 s, so the sampled position is 0.5 of a loop.
    EXPECT_NEAR(pose, 0.5f, 1e-4);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(ticks, 3);
    a->unscaledTime = true;
    // The state resumes at 0.25 s into its loop, where it stopped, so one full loop passes the
    // event once more.
    Seconds(0.5);
    EXPECT_EQ(ticks, 4);
}

// A component whose method an animation event calls; it counts into the test's variable.
class Chime : public ComponentT<Chime> {
public:
    void Ring() { ++*rings; }
    int* rings = nullptr;
};

TEST_F(AnimatorFixture, EventCallsAComponentMethodWhileTheComponentLives) {
    GameObject* go = GameObject::Create("Bell");
    auto* a = go->AddComponent<Animator>();
    auto* chime = go->AddComponent<Chime>();
    int rings = 0;
    chime->rings = &rings;
    a->AddState("Swing", 0.5f, true);
    a->AddEvent("Swing", 0.25f, chime, &Chime::Ring);
    Seconds(1);
    EXPECT_EQ(rings, 2);  // 0.25 and 0.75
    runtime.Destroy(chime);
    // The component is gone once a frame has run after Destroy.
    Frames(1);
    ASSERT_EQ(go->GetComponent<Chime>(), nullptr);
    Seconds(1);
    EXPECT_EQ(rings, 2);  // its target gone, the event calls nothing
    EXPECT_EQ(a->currentStateName(), "Swing");
}

TEST_F(AnimatorFixture, UnknownStateIsReported) {
    Animator* a = Make();
    LogCapture logs;
    a->Play("Flying");
    EXPECT_TRUE(logs.Contains("no state named 'Flying'"));
    // Playing an unknown name does not keep the former state: the animator is left with none.
    EXPECT_EQ(a->currentStateName(), "");
}

}  // namespace
}  // namespace TarnTest
