// The runtime stops calling a per-frame hook a component does not have; every component that
// has one keeps being called in creation order, also across destroys during the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using namespace TarnEngine;

namespace {

std::vector<std::string> g_log;

class UpdateOnly : public ComponentT<UpdateOnly> {
public:
    std::string id;
    explicit UpdateOnly(std::string i = "") : id(std::move(i)) {}
    void Update() override { g_log.push_back(id + ".Update"); }
};
class LateOnly : public ComponentT<LateOnly> {
public:
    std::string id;
    explicit LateOnly(std::string i = "") : id(std::move(i)) {}
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
class NoHooks : public ComponentT<NoHooks> {};
// Destroys a victim object at once from its own Update.
class Killer : public ComponentT<Killer> {
public:
    GameObject* victim = nullptr;
    void Update() override {
        g_log.push_back("killer.Update");
        if (victim) Runtime::Get().DestroyImmediate(victim);
        victim = nullptr;
    }
};

// Goes idle and wakes when told, as a stopped particle system does.
class Sleeper : public ComponentT<Sleeper> {
public:
    void Update() override { g_log.push_back("sleeper.Update"); }
    void Idle(bool idle) { SetUpdateIdle(idle); }
};

using V = std::vector<std::string>;

TEST(HookLists, OnlyComponentsWithAHookAreCalledInCreationOrderEveryFrame) {
    Runtime rt;
    g_log.clear();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<NoHooks>();
    a->AddComponent<UpdateOnly>("a");
    a->AddComponent<LateOnly>("a");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<UpdateOnly>("b");
    for (int frame = 0; frame < 3; ++frame) {
        g_log.clear();
        rt.Frame(0.02);
        EXPECT_EQ(g_log, (V{"a.Update", "b.Update", "a.LateUpdate"})) << "frame " << frame;
    }
    g_log.clear();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<UpdateOnly>("c");
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"a.Update", "b.Update", "c.Update", "a.LateUpdate"}));
}

TEST(HookLists, ImmediateDestroyInsideTheLoopSkipsTheVictimAndKeepsTheRest) {
    Runtime rt;
    GameObject* k = GameObject::Create("K");
    auto* killer = k->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<UpdateOnly>("victim");
    victim->AddComponent<LateOnly>("victim");
    GameObject* after = GameObject::Create("After");
    after->AddComponent<UpdateOnly>("after");
    rt.Frame(0.02);
    killer->victim = victim;
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"killer.Update", "after.Update"}));
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"killer.Update", "after.Update"}));
}

// An idle component is passed over, stays idle while destroys ahead of it compact the list,
// and wakes into its place in creation order.
TEST(HookLists, AnIdleComponentIsSkippedUntilItWakesInItsPlace) {
    Runtime rt;
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<UpdateOnly>("gone");
    GameObject* a = GameObject::Create("A");
    a->AddComponent<UpdateOnly>("a");
    auto* sleeper = GameObject::Create("S")->AddComponent<Sleeper>();
    GameObject::Create("B")->AddComponent<UpdateOnly>("b");
    rt.Frame(0.02);
    sleeper->Idle(true);
    rt.Destroy(gone);
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"a.Update", "b.Update"}));
    GameObject::Create("C")->AddComponent<UpdateOnly>("c");
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"a.Update", "b.Update", "c.Update"}));
    sleeper->Idle(false);
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"a.Update", "sleeper.Update", "b.Update", "c.Update"}));
}

}  // namespace
