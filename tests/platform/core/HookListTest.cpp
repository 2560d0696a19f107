// The runtime stops calling a per-frame hook a component does not have; every component that
// has one keeps being called in creation order, also across destroys during the loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// Runs a change from inside its own Update, ahead of the components created after it.
class Actor : public ComponentT<Actor> {
public:
    std::function<void()> act;
    void Update() override {
        if (act) std::exchange(act, nullptr)();
    }
};
// Moves only what is drawn: its Update and LateUpdate run only while something renders.
class Dial : public ComponentT<Dial> {
public:
    void Awake() override { SetScreenOnly(true, true); }
    void Update() override { g_log.push_back("dial.Update"); }
    void LateUpdate() override { g_log.push_back("dial.LateUpdate"); }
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

// The loop decides from a byte kept beside each entry, not from the component: every change of
// enabled, active-in-hierarchy, parent, destroy and idle state, made between frames or by a
// component earlier in the same loop, reaches it, so the hook runs exactly in the frames it is due.
TEST(HookLists, EveryChangeOfStateReachesTheLoopInTheFrameItIsMade) {
    struct Case {
        const char* what;
        std::function<void(GameObject*parent, GameObject*target, Sleeper*s)> change, undo;
    };
    const Case cases[] = {
        {"disabled", [](GameObject*, GameObject* t, Sleeper* s) { s->SetEnabled(false); },
         [](GameObject*, GameObject* t, Sleeper* s) { s->SetEnabled(true); }},
        {"object deactivated", [](GameObject*, GameObject* t, Sleeper*) { t->SetActive(false); },
         [](GameObject*, GameObject* t, Sleeper*) { t->SetActive(true); }},
        {"parent deactivated", [](GameObject* p, GameObject*, Sleeper*) { p->SetActive(false); },
         [](GameObject* p, GameObject*, Sleeper*) { p->SetActive(true); }},
        {"moved under an inactive object",
         [](GameObject* p, GameObject* t, Sleeper*) {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             t->transform.SetParent(&off->transform, false);
         },
         [](GameObject* p, GameObject* t, Sleeper*) { t->transform.SetParent(&p->transform, false); }},
        {"idle, then enabled and disabled while idle",
         [](GameObject*, GameObject*, Sleeper* s) {
             s->Idle(true);
             s->SetEnabled(false);
             s->SetEnabled(true);
         },
         [](GameObject*, GameObject*, Sleeper* s) { s->Idle(false); }},
        {"disabled, then woken while disabled",
         [](GameObject*, GameObject*, Sleeper* s) {
             s->SetEnabled(false);
             s->Idle(true);
             s->Idle(false);
         },
         [](GameObject*, GameObject*, Sleeper* s) { s->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        for (bool fromTheLoop : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (fromTheLoop ? ", from an earlier Update" : ", between frames"));
            Runtime rt;
            auto* actor = GameObject::Create("Actor")->AddComponent<Actor>();
            GameObject* parent = GameObject::Create("Parent");
            GameObject* target = GameObject::Create("Target", parent);
            auto* sleeper = target->AddComponent<Sleeper>();
            GameObject::Create("B")->AddComponent<UpdateOnly>("b");
            auto apply = [&](const std::function<void(GameObject*, GameObject*, Sleeper*)>& f) {
                if (fromTheLoop)
                    actor->act = [&, f] { f(parent, target, sleeper); };
                else
                    f(parent, target, sleeper);
            };
            rt.Frame(0.02);
            apply(c.change);
            for (int frame = 0; frame < 2; ++frame) {
                g_log.clear();
                rt.Frame(0.02);
                EXPECT_EQ(g_log, (V{"b.Update"})) << "frame " << frame << " after the change";
            }
            apply(c.undo);
            g_log.clear();
            rt.Frame(0.02);
            EXPECT_EQ(g_log, (V{"sleeper.Update", "b.Update"})) << "the frame it is undone";
        }
    }
}

// A component destroyed (deferred) by an earlier one is not called again, not even later in the
// same loop; a screen-only hook waits for a renderer and runs from the frame one appears.
TEST(HookLists, ADestroyAskedInTheLoopAndScreenOnlyHooksAreHonoured) {
    Runtime rt;
    auto* actor = GameObject::Create("Actor")->AddComponent<Actor>();
    GameObject* victim = GameObject::Create("Victim");
    GameObject::Create("Child", victim)->AddComponent<UpdateOnly>("child");
    GameObject::Create("Dial")->AddComponent<Dial>();
    GameObject::Create("B")->AddComponent<UpdateOnly>("b");
    ASSERT_FALSE(Runtime::Rendering());
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"child.Update", "b.Update"}));
    actor->act = [&] { rt.Destroy(victim); };
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"b.Update"}));
    Runtime::SetRendering(true);
    g_log.clear();
    rt.Frame(0.02);
    Runtime::SetRendering(false);
    EXPECT_EQ(g_log, (V{"dial.Update", "b.Update", "dial.LateUpdate"}));
    g_log.clear();
    rt.Frame(0.02);
    EXPECT_EQ(g_log, (V{"b.Update"}));
}

}  // namespace
