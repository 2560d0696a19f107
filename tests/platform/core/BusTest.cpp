// Event bus snapshot semantics, one-shot signals, Zip pairing and disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Signal.h"

using namespace TarnEngine;

TEST(EventBus, CallsInSubscriptionOrderAndNoSubscriberIsNoop) {
    Event<int> e;
    e.Raise(1);  // nothing happens
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(EventBus, SnapshotDuringRaise) {
    Event<> e;
    std::vector<std::string> calls;
    // The first handler captures this by reference, because the second handler's id is not known
    // until after the first has been subscribed.
    SubscriptionId b = 0;
    e.Subscribe([&] {
        calls.push_back("a");
        e.Subscribe([&] { calls.push_back("late"); });  // not called in this raise
        e.Unsubscribe(b);                               // removed: not called later in this raise
    });
    b = e.Subscribe([&] { calls.push_back("b"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls.front(), "a");
    // The first handler runs again and adds another late one, but that has to wait for a third
    // raise. Only the one added in the first raise is called.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 1);
}

TEST(EventBus, NestedRaise) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) {
        // Recorded before raising again, so the values come out in rising order; the test on v
        // ends the recursion at 3.
        seen.push_back(v);
        if (v < 3) e.Raise(v + 1);
    });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventBus, UnsubscribeUnknownIsHarmless) {
    Event<> e;
    EXPECT_FALSE(e.Unsubscribe(12345));
    auto id = e.Subscribe([] {});
    EXPECT_TRUE(e.Unsubscribe(id));
    // An id works once: the second attempt reports false, just like an id that was never issued.
    EXPECT_FALSE(e.Unsubscribe(id));
}

TEST(Signals, SubscriberAfterFireGetsNothing) {
    Signal s;
    int a = 0, b = 0;
    auto d = s.Subscribe([&] { ++a; });
    s.Fire();
    auto d2 = s.Subscribe([&] { ++b; });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // The first subscription has already fired, and disposing it afterwards does no harm. The
    // signal itself can fire again, and that second firing reaches the later subscriber.
    d.Dispose();
    s.Fire();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(Signals, ZipPairsFirstSignalsInEitherOrderOnce) {
    // Each order fires its first side twice, to show that a repeat does not stand in for the other
    // side. Once the pair is complete, a further firing of both is ignored.
    for (bool aFirst : {true, false}) {
        Signal a, b;
        int fired = 0;
        Disposables subs;
        subs += Zip(a, b, [&] { ++fired; });
        (aFirst ? a : b).Fire();
        (aFirst ? a : b).Fire();
        EXPECT_EQ(fired, 0);
        (aFirst ? b : a).Fire();
        EXPECT_EQ(fired, 1);
        a.Fire();
        b.Fire();
        EXPECT_EQ(fired, 1) << "only the first pair";
    }
}

TEST(Signals, ZipFiresEvenWhenItsDisposableIsDropped) {
    Signal a, b;
    int fired = 0;
    {
        // The handle goes out of scope without Dispose being called, and that must not cancel the
        // subscription.
        Disposable d = Zip(a, b, [&] { ++fired; });
    }
    a.Fire();
    b.Fire();
    EXPECT_EQ(fired, 1);
}

TEST(Signals, DisposablesReleaseTogether) {
    Signal a, b;
    int fired = 0;
    Disposables subs;
    subs += a.Subscribe([&] { ++fired; });
    subs += Zip(a, b, [&] { ++fired; });
    // Zip listens on both signals, so disposing the group has to clear its subscription from each;
    // the counts below confirm that neither keeps a leftover.
    subs.Dispose();
    a.Fire();
    b.Fire();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(a.SubscriberCount(), 0u);
    EXPECT_EQ(b.SubscriberCount(), 0u);
    subs.Dispose();  // twice is harmless
}
