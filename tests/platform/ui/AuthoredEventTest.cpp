// Authored events: actions a scene builder wires, plus run-time listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Button.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

class AuthoredEvents : public UiFixture {
protected:
    std::vector<std::string> calls;
};

TEST_F(AuthoredEvents, AuthoredActionsRunFirstThenListenersEachInOrder) {
    AuthoredEvent<int> e;
    // Added before any authored action on purpose: the expected order shows that the kind of
    // action counts first, and the order of adding only within a kind.
    ListenerId late = e.AddListener([&](int v) { calls.push_back("listener 1: " + std::to_string(v)); });
    e.AddAuthored(nullptr, [&](int v) { calls.push_back("authored 1: " + std::to_string(v)); });
    e.AddListener([&](int) { calls.push_back("listener 2"); });
    e.AddAuthored(nullptr, [&](int) { calls.push_back("authored 2"); });
    e.Invoke(7);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"authored 1: 7", "authored 2", "listener 1: 7", "listener 2"}));

    calls.clear();
    EXPECT_TRUE(e.RemoveListener(late));
    EXPECT_FALSE(e.RemoveListener(late));  // already gone
    EXPECT_FALSE(e.RemoveListener(0));     // never valid
    e.RemoveAllListeners();                // run-time listeners only
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"authored 1: 1", "authored 2"}));
}

TEST_F(AuthoredEvents, AnActionWhoseTargetIsDestroyedIsSkipped) {
    GameObject* label = GameObject::Create("Label");
    AuthoredEvent<> e;
    e.AddAuthored(label, [&] { calls.push_back("label"); });
    e.AddAuthored(nullptr, [&] { calls.push_back("free"); });
    runtime.Destroy(label);
    Frames(1);
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
    // The skipped action is not removed: it still counts, though its target is gone.
    EXPECT_EQ(e.AuthoredCount(), 2);
}

TEST_F(AuthoredEvents, ChangesDuringAnInvokeApplyFromTheNextOne) {
    AuthoredEvent<> e;
    // Declared before the first listener, which captures it by reference, and filled in below once
    // the second listener has its id.
    ListenerId second = 0;
    e.AddListener([&] {
        calls.push_back("first");
        e.RemoveListener(second);                          // not called later in this invoke
        e.AddListener([&] { calls.push_back("added"); });  // called from the next invoke on
    });
    second = e.AddListener([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // "first" runs again and adds another listener, so "added" appears once here: the one from the
    // previous invoke runs, and the new one waits for the next.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(AuthoredEvents, ACopyKeepsTheWiringButNotTheListeners) {
    AuthoredEvent<> e;
    e.AddAuthored(nullptr, [&] { calls.push_back("authored"); });
    e.AddListener([&] { calls.push_back("listener"); });
    AuthoredEvent<> copy = e;
    copy.Invoke();
    // The copied action captures the same list by reference, so what the copy runs shows up here.
    EXPECT_EQ(calls, (std::vector<std::string>{"authored"}));
    EXPECT_EQ(copy.ListenerCount(), 0);
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST_F(AuthoredEvents, AButtonInvokesItsWiringOnAClick) {
    GameObject* canvas = MakeCanvas();
    Button* buy = UiFactory::CreateButton("Buy", canvas, "Buy", {0.5f, 0.5f}, {0, 0}, {200, 80});
    GameObject* shop = GameObject::Create("Shop");
    // The shop object is the action's target and stays alive through both clicks, so the action is
    // not skipped.
    buy->onClick.AddAuthored(shop, [&] { calls.push_back("shop.Buy"); });
    ListenerId id = buy->onClick.AddListener([&] { calls.push_back("analytics"); });
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buy"));
    buy->onClick.RemoveListener(id);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buy"));
    // The first click runs the wiring and then the listener. The second, after the listener is
    // removed, runs the wiring alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"shop.Buy", "analytics", "shop.Buy"}));
}

}  // namespace
}  // namespace TarnTest
