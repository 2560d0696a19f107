// Lifecycle order of components: creation, enable, start, update; objects created,
// deactivated or destroyed during hooks; scene loads with survivors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace TarnEngine;

namespace {

// Checks when and in what order the runtime calls component hooks. Recorder components append one
// entry per hook call to a shared log, and most tests build a small object tree, drive
// Runtime::Frame by hand with chosen frame times and compare that log, whole or filtered, with the
// expected sequence. The fixture gives each of its tests its own Runtime and an empty log; tests
// clear the log again midway to look at one step alone. The later tests check state instead of
// call order: searches, async loading, remembered active flags, and handles to destroyed objects.
std::vector<std::string> g_calls;

// Records every hook as "name.Hook".
class Recorder : public ComponentT<Recorder> {
public:
    // Prefix of each log entry. Instantiate carries it over to the copy, so entries from a copy
    // and from its template look the same.
    std::string id;
    // Optional callbacks that let a test act from inside a hook. Each runs after the hook has
    // written its own entry, so whatever it triggers is logged behind it, as in "a.Start",
    // "b.OnEnable".
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;
    explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
    void Awake() override {
        g_calls.push_back(id + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override {
        g_calls.push_back(id + ".Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Keeps the entries that end with the given text, in call order. The leading dot matters:
// ".Update" matches "a.Update" but not "a.FixedUpdate" or "a.LateUpdate". A full entry such as
// "d.Start" narrows the result to one component. The size test comes first because the subtraction
// would wrap around for an entry shorter than the suffix.
std::vector<std::string> Filter(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& c : g_calls)
        if (c.size() >= hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0)
            out.push_back(c);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    // Google Test constructs the fixture, and with it rt, before SetUp, so this also drops
    // anything logged while an earlier test's Runtime was torn down.
    void SetUp() override { g_calls.clear(); }
    // GameObject::Create takes no runtime argument, yet its objects turn up in rt, so rt has to
    // exist before a test creates anything.
    Runtime rt;
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, RuntimeCreationRunsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // No frame has run yet: both hooks were called inside AddComponent.
    EXPECT_EQ(g_calls, (V{"a.Awake", "a.OnEnable"}));
    // 0.02 s is exactly one fixed step, so one frame shows every per-frame hook once, with Start
    // ahead of even FixedUpdate.
    rt.Frame(0.02);
    EXPECT_EQ(g_calls, (V{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadRunsAllCreationHooksInHierarchyOrderBeforeAnyStart) {
    rt.RegisterScene("S", [](SceneBuild&) {
        auto* root = GameObject::Create("Root");
        root->AddComponent<Recorder>("root");
        auto* child = GameObject::Create("Child", root);
        child->AddComponent<Recorder>("child");
        auto* second = GameObject::Create("Second");
        second->AddComponent<Recorder>("second1");
        second->AddComponent<Recorder>("second2");
        EXPECT_TRUE(g_calls.empty()) << "no hook may run while the scene is being built";
    });
    rt.LoadSceneNow("S");
    // Awake and OnEnable run as a pair for each component before the next one is touched; it is
    // not all Awakes first. A child comes before its parent's next sibling, and components of one
    // object keep the order they were added in.
    EXPECT_EQ(g_calls, (V{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "second1.Awake",
                          "second1.OnEnable", "second2.Awake", "second2.OnEnable"}));
    g_calls.clear();
    rt.Frame(0.001);  // less than a fixed step: no FixedUpdate
    EXPECT_EQ(Filter(".Start"), (V{"root.Start", "child.Start", "second1.Start", "second2.Start"}));
    EXPECT_TRUE(Filter(".FixedUpdate").empty());
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("A");
    // Deactivated before the component is added, because AddComponent on an active object would
    // call Awake at once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    rt.Frame(0.02);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Activation calls the overdue hooks inside SetActive, without waiting for a frame.
    EXPECT_EQ(g_calls, (V{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorStartsUntilEnabled) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    g_calls.clear();
    // Awake and OnEnable already ran in AddComponent, so only Start is still owed when the
    // component is disabled ahead of its first frame.
    r->SetEnabled(false);
    EXPECT_EQ(g_calls, (V{"a.OnDisable"}));
    g_calls.clear();
    rt.Frame(0.02);
    EXPECT_TRUE(g_calls.empty());
    // The log is not cleared between this call and the frame, so the expected list shows OnEnable
    // coming from SetEnabled and the owed Start following in the frame.
    r->SetEnabled(true);
    rt.Frame(0.02);
    EXPECT_EQ(g_calls, (V{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivationEnablesOnlyActiveOnes) {
    auto* p = GameObject::Create("P");
    p->AddComponent<Recorder>("p");
    auto* c1 = GameObject::Create("C1", p);
    c1->AddComponent<Recorder>("c1");
    auto* c2 = GameObject::Create("C2", p);
    c2->AddComponent<Recorder>("c2");
    // C2 switches itself off before the parent changes, so neither toggle of the parent may
    // produce an entry for it.
    c2->SetActive(false);
    g_calls.clear();
    p->SetActive(false);
    EXPECT_EQ(g_calls, (V{"p.OnDisable", "c1.OnDisable"}));
    EXPECT_FALSE(c1->activeInHierarchy());
    // The child's own flag is untouched by the parent, and this is what lets reactivation tell C1
    // from C2.
    EXPECT_TRUE(c1->activeSelf());
    g_calls.clear();
    p->SetActive(true);
    EXPECT_EQ(g_calls, (V{"p.OnEnable", "c1.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfPhaseAndRefsReadNull) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("B");
    auto* rb = b->AddComponent<Recorder>("b");
    Ref<Recorder> ref(rb);
    Ref<GameObject> goRef(b);
    // A was created first, so its Update runs ahead of B's and the request arrives while B's
    // Update is still due in the same loop.
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        Destroy(b);
        EXPECT_TRUE(ref) << "still alive within the phase";
    };
    rt.Frame(0.02);
    // By the time Frame returns the object is really gone, and the handles to the component and to
    // its object both read null.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // b's Update must not run after the destroy request in the same phase.
    EXPECT_EQ(Filter(".OnDestroy"), (V{"b.OnDestroy"}));
    auto updates = Filter(".Update");
    EXPECT_EQ(updates, (V{"a.Update"}));
}

// A queued component that waits disabled is passed over by the start pass until it is enabled:
// from the Start of one queued after it (the pass has moved on) it still starts before this
// frame's Update; from an Update after idle frames, first thing in the next frame.
TEST_F(Lifecycle, WaitingComponentStartsAsSoonAsItIsEnabled) {
    // Created before A, so B is ahead of it in the start queue and has already been passed over
    // when A's Start enables it.
    auto* b = GameObject::Create("B")->AddComponent<Recorder>("b");
    b->SetEnabled(false);
    auto* a = GameObject::Create("A")->AddComponent<Recorder>("a");
    a->onStart = [&](Recorder&) { b->SetEnabled(true); };
    g_calls.clear();
    rt.Frame(0.001);
    // B starts after A but still updates before it: Update and LateUpdate follow creation order,
    // not the order of the Starts.
    EXPECT_EQ(g_calls, (V{"a.Start", "b.OnEnable", "b.Start", "b.Update", "a.Update", "b.LateUpdate",
                          "a.LateUpdate"}));

    auto* d = GameObject::Create("D")->AddComponent<Recorder>("d");
    d->SetEnabled(false);
    int frame = 0;
    a->onUpdate = [&](Recorder&) {
        // True only in the third frame. That frame's start pass is over when Update runs, so D's
        // Start falls into the fourth.
        if (++frame == 3) d->SetEnabled(true);
    };
    for (int i = 0; i < 3; ++i) rt.Frame(0.001);
    EXPECT_TRUE(Filter("d.Start").empty());
    g_calls.clear();
    rt.Frame(0.001);
    EXPECT_EQ(Filter(".Start"), (V{"d.Start"}));
    ASSERT_FALSE(g_calls.empty());
    // D's OnEnable was logged in the third frame and cleared with it, which leaves its Start as
    // the first entry here.
    EXPECT_EQ(g_calls.front(), "d.Start");
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameNotThisOne) {
    auto* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>("a");
    bool spawned = false;
    r->onUpdate = [&](Recorder&) {
        // Without this guard each later Update would create another "n" and spoil the second
        // frame's log.
        if (spawned) return;
        spawned = true;
        GameObject::Create("N")->AddComponent<Recorder>("n");
    };
    rt.Frame(0.001);
    // The new object wakes at once, inside A's Update, but the running loop does not pick it up.
    EXPECT_EQ(Filter("n.Update").size(), 0u);
    EXPECT_EQ(Filter("n.Awake").size(), 1u);
    g_calls.clear();
    rt.Frame(0.001);
    // No FixedUpdate appears because the two frames add up to 0.002 s, well below one step of 0.02
    // s.
    EXPECT_EQ(g_calls, (V{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndDisablesFirst) {
    auto* p = GameObject::Create("P");
    p->AddComponent<Recorder>("p");
    GameObject::Create("C", p)->AddComponent<Recorder>("c");
    g_calls.clear();
    Destroy(p);
    rt.Frame(0.001);
    // The two hooks run in opposite directions: OnDisable goes from parent to child, OnDestroy
    // from child to parent. A child can therefore still count on its parent during its own
    // OnDestroy.
    EXPECT_EQ(Filter(".OnDisable"), (V{"p.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(Filter(".OnDestroy"), (V{"c.OnDestroy", "p.OnDestroy"}));
    EXPECT_EQ(rt.ObjectCount(), 0u);
}

TEST_F(Lifecycle, ComponentDestroyLeavesObject) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    Destroy(r);
    rt.Frame(0.001);
    // Only the component goes; the object pointer stays valid and can still be asked.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Filter(".OnDestroy"), (V{"a.OnDestroy"}));
}

TEST_F(Lifecycle, SceneLoadDestroysOldSceneKeepsSurvivors) {
    rt.RegisterScene("One", [](SceneBuild&) {
        GameObject::Create("Old")->AddComponent<Recorder>("old");
        auto* keep = GameObject::Create("Keep");
        keep->AddComponent<Recorder>("keep");
        // Marked while the scene is still being built, and the mark must hold once that scene is
        // live and later replaced.
        DontDestroyOnLoad(keep);
    });
    rt.RegisterScene("Two", [](SceneBuild&) { GameObject::Create("New")->AddComponent<Recorder>("new"); });
    rt.LoadSceneNow("One");
    rt.Frame(0.001);
    g_calls.clear();
    SceneManager::LoadScene("Two");
    EXPECT_NE(rt.Find("Old"), nullptr) << "LoadScene waits for the end of the frame";
    rt.Frame(0.001);
    EXPECT_EQ(rt.Find("Old"), nullptr);
    EXPECT_NE(rt.Find("Keep"), nullptr);
    EXPECT_NE(rt.Find("New"), nullptr);
    // The survivor has no OnDestroy entry, so it was kept, not destroyed and made again.
    EXPECT_EQ(Filter(".OnDestroy"), (V{"old.OnDestroy"}));
    EXPECT_EQ(rt.ActiveScene().name(), "Two");
}

TEST_F(Lifecycle, UnknownSceneLogsAndKeepsCurrent) {
    // Set up before the request, so the message is caught whether it is written by LoadScene or by
    // the frame after it.
    LogCapture log;
    rt.LoadScene("Nope");
    rt.Frame(0.001);
    EXPECT_TRUE(log.Contains("'Nope'"));
    // "Untitled" is the name of the scene a new Runtime starts with, so the failed load replaced
    // nothing.
    EXPECT_EQ(rt.ActiveScene().name(), "Untitled");
}

TEST_F(Lifecycle, AsyncLoadReportsProgressAndHoldsActivation) {
    int steps = 0;
    // Each Step is a separate piece of work that the load can spread over frames. The index is
    // captured by value because the steps outlive the loop that queues them.
    rt.RegisterScene("Big", [&](SceneBuild& b) {
        for (int i = 0; i < 4; ++i)
            b.Step([&, i] {
                ++steps;
                GameObject::Create("Part" + std::to_string(i))
                    ->AddComponent<Recorder>("p" + std::to_string(i));
            });
    });
    auto op = rt.LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    // Must be set before the first frame, otherwise the load could finish and go live without
    // being held.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Eight frames are more than the four steps need, so the last ones show the load finished but
    // waiting.
    for (int i = 0; i < 8; ++i) {
        rt.Frame(0.02);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(op->isDone());
    // Progress stops at 0.9 while activation is withheld; the rest is reported only once the scene
    // goes live.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // One frame must not do the whole load, or the work would not be spread at all.
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_TRUE(Filter(".Awake").empty()) << "nothing of a held scene wakes up";
    // Objects of a held scene exist already but are hidden from searches.
    EXPECT_EQ(rt.Find("Part0"), nullptr);
    op->allowSceneActivation = true;
    rt.Frame(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(rt.Find("Part3"), nullptr);
    EXPECT_EQ(Filter(".Awake").size(), 4u);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndMaximumDelta) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    rt.Frame(0.1);  // 5 fixed steps
    EXPECT_EQ(Filter(".FixedUpdate").size(), 5u);
    g_calls.clear();
    rt.Frame(2.0);  // clamped to 1/3 s -> 16 steps
    // 1/3 s divided by 0.02 s is 16.67, and only whole steps run.
    EXPECT_EQ(Filter(".FixedUpdate").size(), 16u);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    // The limit applies to deltaTime alone; the unscaled value still reports the full 2 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    g_calls.clear();
    // With a scale of 0 the frame adds no scaled time, so no fixed step falls due although 0.1 s
    // has passed.
    Time::SetTimeScale(0);
    rt.Frame(0.1);
    EXPECT_TRUE(Filter(".FixedUpdate").empty());
    EXPECT_EQ(Filter(".Update").size(), 1u) << "Update still runs while paused";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(Lifecycle, InstantiateCopiesTreeAtPoseAndRunsHooksOnce) {
    auto* tpl = GameObject::Create("Car");
    tpl->tag = "Player";
    tpl->AddComponent<Recorder>("tpl");
    auto* wheel = GameObject::Create("Wheel", tpl);
    wheel->transform.SetLocalPosition({1, 0, 2});
    wheel->AddComponent<Recorder>("wheel");
    // Switched off before copying, so the copy starts inactive too and its hooks wait for the
    // SetActive below.
    tpl->SetActive(false);
    g_calls.clear();
    GameObject* copy = Instantiate(tpl, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy->name, "Car");
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_FALSE(copy->activeSelf()) << "the copy keeps the template's active flag";
    EXPECT_TRUE(g_calls.empty());
    copy->SetActive(true);
    // One pair per copied component, parent first. The template itself stays inactive and adds
    // nothing.
    EXPECT_EQ(g_calls, (V{"tpl.Awake", "tpl.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
    Transform* w = copy->transform.Find("Wheel");
    ASSERT_NE(w, nullptr);
    Vec3 p = w->position();  // yaw 90 turns local +z toward +x
    // The wheel's local offset is (1, 0, 2). Turned by 90 degrees, its z of 2 becomes +2 on x and
    // its x of 1 becomes -1 on z; added to the pose (10, 0, 0) this gives x = 12 and z = -1.
    EXPECT_NEAR(p.x, 12.0f, 1e-4);
    EXPECT_NEAR(p.z, -1.0f, 1e-4);
}

TEST_F(Lifecycle, FindByNamePathTagAndType) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    b->tag = "Finish";
    b->AddComponent<Recorder>("b");
    auto* hidden = GameObject::Create("Hidden");
    hidden->tag = "Finish";
    hidden->SetActive(false);
    EXPECT_EQ(rt.Find("A/B"), b);
    EXPECT_EQ(rt.Find("B"), b);
    // Inactive objects are left out of searches by name and by tag, which is also why the tag list
    // below has one entry and not two.
    EXPECT_EQ(rt.Find("Hidden"), nullptr);
    EXPECT_EQ(rt.FindWithTag("Finish"), b);
    EXPECT_EQ(rt.FindGameObjectsWithTag("Finish").size(), 1u);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
    // Both relative searches begin with the object itself, so B finds its own component here
    // without going up to A.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

// A search by tag is remembered between calls: every change it depends on must show in the
// next answer. Each case changes the tree after a first search and reads the tag again.
TEST(TagSearch, SeesEveryChangeSinceTheLastSearch) {
    struct Case {
        const char* change;
        std::function<void(GameObject* a, GameObject* b, GameObject* c)> apply;
        std::vector<const char*> expected;  // names, in hierarchy order
    };
    const std::vector<Case> cases{
        {"nothing", [](GameObject*, GameObject*, GameObject*) {}, {"A", "B"}},
        {"tag set", [](GameObject*, GameObject*, GameObject* c) { c->tag = "Enemy"; }, {"A", "B", "C"}},
        {"tag cleared", [](GameObject* a, GameObject*, GameObject*) { a->tag = "Untagged"; }, {"B"}},
        {"deactivated", [](GameObject* a, GameObject*, GameObject*) { a->SetActive(false); }, {"B"}},
        {"destroy pending", [](GameObject*, GameObject* b, GameObject*) { Destroy(b); }, {"A"}},
        {"reordered",
         [](GameObject* a, GameObject*, GameObject*) { a->transform.SetAsLastSibling(); },
         {"B", "A"}},
        {"created",
         [](GameObject*, GameObject*, GameObject*) { GameObject::Create("D")->tag = "Enemy"; },
         {"A", "B", "D"}},
        {"reparented under an inactive object",
         [](GameObject*, GameObject* b, GameObject* c) {
             // C is switched off first, so it is the move alone that takes B out of the answer:
             // B's tag and its own active flag do not change.
             c->SetActive(false);
             b->transform.SetParent(&c->transform);
         },
         {"A"}},
    };
    for (const Case& k : cases) {
        // A new Runtime for each case keeps one case's changes out of the next. This test does not
        // use the fixture, so no second Runtime is alive beside it.
        Runtime local;
        auto* a = GameObject::Create("A");
        auto* b = GameObject::Create("B");
        auto* c = GameObject::Create("C");
        a->tag = "Enemy";
        b->tag = "Enemy";
        // This first search is what fills the memory. Without it the search after the change would
        // start fresh, and a stale answer could never show.
        ASSERT_EQ(local.FindGameObjectsWithTag("Enemy").size(), 2u) << k.change;
        k.apply(a, b, c);
        std::vector<std::string> names;
        for (GameObject* go : local.FindGameObjectsWithTag("Enemy")) names.push_back(go->name);
        EXPECT_EQ(names, std::vector<std::string>(k.expected.begin(), k.expected.end())) << k.change;
        // The single search must agree with the head of the list. Looking it up by name works
        // because the names within a case are unique.
        EXPECT_EQ(local.FindWithTag("Enemy"), names.empty() ? nullptr : local.Find(names.front()))
            << k.change;
    }
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* a = GameObject::Create("A")->AddComponent<App>();
    rt.SendApplicationPause(true);
    rt.SendApplicationPause(false);
    rt.Quit();
    // No frame runs in this test: the pause and quit calls reach the component directly.
    EXPECT_EQ(a->seen, (V{"pause", "resume", "quit"}));
    EXPECT_TRUE(rt.QuitRequested());
}

}  // namespace

#include "platform/core/PersistentSingleton.h"

namespace {
struct Service : PersistentSingleton<Service> {
    int id = 0;
    // Registration happens in Awake, so Instance is usable as soon as the scene load has run its
    // creation hooks.
    void Awake() override { RegisterSingleton(); }
};

TEST_F(Lifecycle, PersistentSingletonSecondCopyDestroysItselfAndFirstSurvivesLoads) {
    rt.RegisterScene("Boot",
                     [](SceneBuild&) { GameObject::Create("Services")->AddComponent<Service>()->id = 1; });
    rt.RegisterScene("Other", [](SceneBuild&) {});
    rt.LoadSceneNow("Boot");
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    rt.LoadScene("Other");
    rt.Frame(0.01);
    // The same pointer, not just some instance: the service was carried over the load without this
    // test calling DontDestroyOnLoad.
    EXPECT_EQ(Service::Instance(), first);
    rt.LoadScene("Boot");  // the boot scene entered again brings a second copy
    rt.Frame(0.01);
    // The first frame performs the load that brings the second copy; this one leaves time for a
    // deferred destroy to finish before counting.
    rt.Frame(0.01);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(rt.FindObjectsOfType<Service>().size(), 1u);
    Destroy(first->gameObject());
    rt.Frame(0.01);
    // Instance must fall back to null once its object is destroyed, so that a later caller does
    // not get a dangling pointer.
    EXPECT_EQ(Service::Instance(), nullptr);
}
}  // namespace

// isActiveAndEnabled and activeInHierarchy are remembered between changes: each read after a
// change (made right after a read that cached the old answer) gives the new answer, while
// objects coming and going elsewhere leave it.
TEST_F(Lifecycle, RememberedActiveStateFollowsEveryChangeRightAfterARead) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Go", parent);
    auto* r = go->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // The steps build on each other, so their order matters. Parent stays inactive from the fourth
    // step on: Go becomes active again only because it now hangs under Off, and turns inactive
    // when it is moved back.
    const struct {
        const char* what;
        std::function<void()> change;
        bool active, activeAndEnabled;
    } steps[] = {
        {"at first", [] {}, true, true},
        {"disabled", [&] { r->SetEnabled(false); }, true, false},
        {"enabled", [&] { r->SetEnabled(true); }, true, true},
        {"parent deactivated", [&] { parent->SetActive(false); }, false, false},
        {"moved under an inactive root", [&] { go->transform.SetParent(&off->transform, false); }, false,
         false},
        {"that root activated", [&] { off->SetActive(true); }, true, true},
        {"objects created and destroyed", [&] { rt.DestroyImmediate(GameObject::Create("OneShot", go)); },
         true, true},
        {"moved back under the inactive parent", [&] { go->transform.SetParent(&parent->transform, true); },
         false, false},
        {"made a root", [&] { go->transform.SetParent(nullptr, true); }, true, true},
        {"deactivated itself", [&] { go->SetActive(false); }, false, false},
    };
    for (const auto& s : steps) {
        s.change();
        // These reads do double duty: they check this step and store the answer that the next
        // step's change has to overturn.
        EXPECT_EQ(go->activeInHierarchy(), s.active) << s.what;
        EXPECT_EQ(r->isActiveAndEnabled(), s.activeAndEnabled) << s.what;
    }
    // A component of a scene still being built is not active and enabled until the scene goes live.
    Recorder* built = nullptr;
    rt.RegisterScene("Next", [&](SceneBuild& b) {
        built = GameObject::Create("Built")->AddComponent<Recorder>("built");
        EXPECT_FALSE(built->isActiveAndEnabled());
    });
    auto op = rt.LoadSceneAsync("Next");
    // The first frame builds the scene but does not yet make it live; that happens in the second,
    // even though activation was never withheld.
    rt.Frame(0.02);
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->isActiveAndEnabled()) << "while held";
    rt.Frame(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(built->isActiveAndEnabled()) << "once live";
}

// A handle to a destroyed object stays null when a new object takes over its memory or its slot,
// through copies and conversions; handles to the new object and to survivors keep working.
TEST_F(Lifecycle, HandlesToDestroyedObjectsStayNullWhenTheirPlaceIsReused) {
    GameObject* keep = GameObject::Create("Keep");
    Ref<Recorder> kept(keep->AddComponent<Recorder>("keep"));
    // Collects every handle that has died, two objects and one component per round, so each new
    // object is tested against all earlier ones and not just the last.
    std::vector<Ref<GameObject>> dead;
    std::vector<Ref<Component>> deadParts;
    for (int round = 0; round < 50; ++round) {
        GameObject* go = GameObject::Create("Round" + std::to_string(round));
        Ref<Recorder> part(go->AddComponent<Recorder>("r"));
        Ref<GameObject> ref(go);
        // Copied while the object is alive, so the copy has to notice the destruction without
        // being told.
        const Ref<GameObject> copy = ref;
        ASSERT_EQ(ref.Get(), go);
        ASSERT_EQ(Ref<Component>(part).Get(), part.Get());
        dead.push_back(copy);
        deadParts.push_back(part);
        // Takes effect before it returns, which frees the place for the object created next.
        rt.DestroyImmediate(go);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(part);
        // Converting a dead handle to a base type must give null as well, without touching the
        // destroyed component.
        EXPECT_EQ(Ref<Component>(part).Get(), nullptr);
        GameObject* next = GameObject::Create("Next");  // likely where the last one was
        Ref<GameObject> fresh(next);
        for (const auto& d : dead) EXPECT_FALSE(d) << "round " << round;
        for (const auto& d : deadParts) EXPECT_FALSE(d) << "round " << round;
        EXPECT_EQ(fresh.Get(), next);
        EXPECT_TRUE(fresh == next);
        // Handles to different objects must differ even when both objects have had the same
        // address, so comparing bare pointers would not be enough.
        EXPECT_FALSE(fresh == dead.back());
        rt.DestroyImmediate(next);
        EXPECT_FALSE(fresh);
        dead.push_back(fresh);
    }
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->gameObject(), keep);
    Ref<GameObject> reset(keep);
    // Reset empties only the handle; the object it pointed to lives on.
    reset.Reset();
    EXPECT_FALSE(reset);
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}
