/*
 * Drives a game through one frame at a time and keeps the lifetime of its objects, components,
 * routines and scenes in step with that. Frame calls the phases in a fixed order, and between most
 * of them FlushDestroys carries out the destroys that hooks have queued. A new component goes from
 * CallAwakeEnable through the start queue to RunPendingStarts, and only then do the per-hook lists
 * call it. The skip bytes beside those lists mirror the component flags, so code that changes such
 * a flag must call HookSkipChanged afterwards. Scenes are built unloaded, with no hooks running,
 * and replace the active scene in ActivatePendingLoad.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace TarnEngine {
namespace {
Runtime* g_runtime = nullptr;
const std::vector<Transform*> kNoRoots;
}  // namespace

// Both starting scenes count as loaded, so objects created before any scene load get their hooks
// at once. _active and _persistent are plain pointers into _scenes, which owns the scenes; growing
// that vector moves the owners but not the scenes.
Runtime::Runtime() {
    if (g_runtime) Log::Error("A second Runtime was created; the first one is replaced");
    g_runtime = this;
    Time::Reset();
    auto active = std::make_unique<Scene>();
    active->_name = "Untitled";
    active->_loaded = true;
    _active = active.get();
    _scenes.push_back(std::move(active));
    auto persistent = std::make_unique<Scene>();
    persistent->_name = "DontDestroyOnLoad";
    persistent->_loaded = true;
    persistent->_persistent = true;
    _persistent = persistent.get();
    _scenes.push_back(std::move(persistent));
}

Runtime::~Runtime() {
    // Tear down without hooks into systems that may already be gone.
    _systems.clear();
    for (auto& r : _routines) r->Stop();
    _routines.clear();
    _pendingLoad.reset();
    // DestroyNow removes each root from its scene's _roots, so the roots are gathered first rather
    // than destroyed while walking that list.
    std::vector<GameObject*> roots;
    for (auto& s : _scenes)
        for (Transform* t : s->_roots) roots.push_back(t->gameObject());
    for (GameObject* go : roots) DestroyNow(go);
    _objects.clear();
    // A newer Runtime may have taken over the global pointer; then it must stay as it is.
    if (g_runtime == this) g_runtime = nullptr;
}

// Needs a living Runtime, as the pointer is dereferenced unchecked; ask Exists() first where that
// is uncertain.
Runtime& Runtime::Get() {
    return *g_runtime;
}
bool Runtime::Exists() {
    return g_runtime != nullptr;
}

void Runtime::AddSystem(EngineSystem* system, int priority) {
    _systems.emplace_back(priority, system);
    // The stable sort keeps systems of equal priority in the order they were added. Adding
    // priorities 0, 10 and then 5 gives the order 0, 5, 10.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}
void Runtime::RemoveSystem(EngineSystem* system) {
    std::erase_if(_systems, [&](const auto& p) { return p.second == system; });
}

// ---------------------------------------------------------------- frame

template <typename Fn>
void Runtime::ForEachStarted(unsigned hook, Fn&& fn) {
    // The list is walked by index because a hook may add components, and the push_back that
    // follows can move the storage.
    auto& list = _hookLists[hook];
    const auto& skip = _hookSkip[hook];
    const size_t n = list.size();  // components added meanwhile wait for Start
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        if (skip[i]) continue;
        Component* c = list[i];
        if (!c) {
            holes = true;
            continue;
        }
        fn(c);
        // list[i] is null when the hook destroyed the component at once.
        if (list[i] == c && (c->_unusedHooks & (1u << hook))) {
            list[i] = nullptr;
            holes = true;
        }
    }
    if (holes) CompactHookList(hook);
}

// Closes the gaps in place while keeping creation order. The skip byte and the component's stored
// index move along with each entry: [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
// Without the new index, HookSkipChanged and Unlist would miss B.
void Runtime::CompactHookList(unsigned hook) {
    auto& list = _hookLists[hook];
    auto& skip = _hookSkip[hook];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
            c->_hookIndex[hook] = w;
            skip[w] = skip[r];
            list[w++] = c;
        }
    list.resize(w);
    skip.resize(w);
}

// Computes the skip byte from the component's current flags: 1 to pass over it, 0 to call it. Idle
// and screen-only hooks are decided per hook, the remaining conditions hold for the component as a
// whole.
unsigned char Runtime::SkipOf(const Component* c, unsigned hook) {
    const unsigned bit = 1u << hook;
    if ((c->_idleHooks & bit) || ((c->_screenHooks & bit) && !s_rendering)) return 1;
    const bool due = c->_started && c->_onEnableCalled && !c->_destroyPending && c->_gameObject &&
                     !c->_gameObject->_destroyPending;
    return due ? 0 : 1;
}

void Runtime::HookSkipChanged(Component* c) {
    for (unsigned h = 0; h < Component::kHookCount; ++h) {
        const size_t i = c->_hookIndex[h];
        // A component that has left a list keeps its old index, which may now lie past the end or
        // belong to another component, so the entry is compared before its byte is written.
        if (i < _hookLists[h].size() && _hookLists[h][i] == c) _hookSkip[h][i] = SkipOf(c, h);
    }
}

// Flipping the flag can change the byte of every screen-only hook, so all lists are recomputed.
// With no runtime yet, storing the flag is enough: OnComponentAdded reads it through SkipOf.
void Runtime::SetRendering(bool on) {
    if (s_rendering == on) return;
    s_rendering = on;
    if (!Exists()) return;
    Runtime& rt = Get();
    for (unsigned h = 0; h < Component::kHookCount; ++h)
        for (size_t i = 0; i < rt._hookLists[h].size(); ++i)
            if (Component* c = rt._hookLists[h][i]) rt._hookSkip[h][i] = SkipOf(c, h);
}

// Leaves null entries instead of erasing, so the indices of other components stay valid and a loop
// in progress keeps its place.
void Runtime::Unlist(Component* c) {
    if (c->_orderIndex < _componentsInOrder.size() && _componentsInOrder[c->_orderIndex] == c) {
        _componentsInOrder[c->_orderIndex] = nullptr;
        _orderHasHoles = true;
    }
    for (unsigned h = 0; h < Component::kHookCount; ++h) {
        auto& list = _hookLists[h];
        if (c->_hookIndex[h] < list.size() && list[c->_hookIndex[h]] == c) list[c->_hookIndex[h]] = nullptr;
    }
}

void Runtime::Frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++Time::_frameCount;  // the frame's number, from 1; code between frames sees the last one
    Time::_unscaledDeltaTime = static_cast<float>(realDelta);
    Time::_unscaledTime += realDelta;
    // Only game time is capped and scaled. With a maximum of 0.1 and a time scale of 0.5, a 0.4 s
    // stall advances _time by 0.05 s, while _unscaledTime advances by the full 0.4 s.
    double scaled = std::min<double>(realDelta, Time::_maximumDeltaTime) * Time::_timeScale;
    Time::_deltaTime = static_cast<float>(scaled);
    Time::_time += scaled;

    auto systems = _systems;  // a system may remove itself meanwhile
    for (auto& [p, s] : systems) s->PollInput();
    FlushDestroys();

    // Starts run ahead of the fixed steps so that a new component has had Start before its first
    // FixedUpdate. The second call, before Update, does the same for components that appeared
    // during the steps.
    RunPendingStarts();
    _fixedAccumulator += scaled;
    const double fixed = Time::_fixedDeltaTime;
    // The remainder carries over to later frames: with a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01. The small tolerance lets a step run when rounding left the sum a
    // hair short. Without the test for a positive step, a step of zero would loop forever.
    while (_fixedAccumulator >= fixed - 1e-9 && fixed > 0) {
        _fixedAccumulator -= fixed;
        Time::_fixedTime += fixed;
        Time::_inFixedStep = true;
        ForEachStarted(Component::kFixedHook, [](Component* c) { c->FixedUpdate(); });
        for (auto& [p, s] : systems) s->FixedStep(static_cast<float>(fixed));
        ProcessRoutines([](const RoutineRunner& r, Runtime& rt) {
            return r.waitKind == WaitKind::FixedStep && r.waitPass < rt._routinePass;
        });
        Time::_inFixedStep = false;
        FlushDestroys();
    }

    RunPendingStarts();
    ForEachStarted(Component::kUpdateHook, [](Component* c) { c->Update(); });
    FlushDestroys();

    // A wait stamped with the current pass number is held back until a later pass. Frame, Seconds
    // and Realtime also need a later frame: a wait begun in frame 7 is ready in frame 8 at the
    // earliest.
    ProcessRoutines([](const RoutineRunner& r, Runtime& rt) {
        if (r.waitPass >= rt._routinePass) return false;
        switch (r.waitKind) {
            case WaitKind::Frame:
                return r.waitFrame < Time::frameCount();
            case WaitKind::Seconds:
                return r.waitFrame < Time::frameCount() && Time::time() >= r.waitUntilTime;
            case WaitKind::Realtime:
                return r.waitFrame < Time::frameCount() && Time::realtimeSinceStartup() >= r.waitUntilTime;
            case WaitKind::Until:
                // No frame test here, so a condition that already holds can resume a routine in
                // the same frame in which it began to wait.
                return r.waitPredicate && r.waitPredicate();
            default:
                return false;
        }
    });
    FlushDestroys();

    for (auto& [p, s] : systems) s->Animate();
    FlushDestroys();

    ForEachStarted(Component::kLateHook, [](Component* c) { c->LateUpdate(); });
    FlushDestroys();

    for (auto& [p, s] : systems) s->Render();

    ProcessRoutines([](const RoutineRunner& r, Runtime& rt) {
        return r.waitKind == WaitKind::EndOfFrame && r.waitPass < rt._routinePass;
    });
    FlushDestroys();

    // Comes last, when the frame's hooks and routines have finished, because activation destroys
    // the whole active scene.
    AdvancePendingLoad();
}

void Runtime::RunPendingStarts() {
    // A Start may add components and so queue more starts: run until no new one appears.
    // Components not yet enabled stay queued and start once they are. Nothing in the queue can
    // start until a component is queued or a queued one is enabled: until then the pass (twice
    // a frame, over every disabled component ever queued) is skipped.
    if (!_startsDue) return;
    // Cleared before any Start runs, so that a component enabled by one of those Starts sets it
    // again and is picked up by the next pass.
    _startsDue = false;
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        std::vector<Ref<Component>> waiting;
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->_destroyPending || c->_started) continue;
            if (!c->_onEnableCalled) {
                waiting.push_back(ref);
                continue;
            }
            // The flag and skip byte are updated before the call, so the component already counts
            // as started while its own Start runs.
            c->_started = true;
            c->_startQueued = false;
            HookSkipChanged(c);
            c->Start();
        }
        FlushDestroys();
        bool added = !_pendingStarts.empty();
        // Components still disabled return to the front, keeping their place ahead of newer ones.
        // The loop goes on only if this batch queued something new; otherwise the same waiting
        // entries would be taken out and put back without end.
        _pendingStarts.insert(_pendingStarts.begin(), waiting.begin(), waiting.end());
        if (!added) break;
    }
}

void Runtime::ProcessRoutines(bool (*ready)(const RoutineRunner&, Runtime&)) {
    ++_routinePass;
    // Resuming a routine may add others to _routines. Those are not in the copy, so they are first
    // considered in the next pass, and the walk is not disturbed.
    auto snapshot = _routines;
    for (auto& r : snapshot) {
        if (r->Done()) continue;
        if (ready(*r, *this)) r->Resume();
    }
    std::erase_if(_routines, [](const std::shared_ptr<RoutineRunner>& r) { return r->Done(); });
}

void Runtime::AddRoutine(std::shared_ptr<RoutineRunner> runner) {
    _routines.push_back(std::move(runner));
}

// ---------------------------------------------------------------- objects

Scene* Runtime::TargetSceneForNewRoot() const {
    return _building ? _building : _active;
}

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    _objects.push_back(std::move(owned));
    GameObject::BumpHierarchyEpoch();
    if (parent) {
        // A child is linked to its parent only; the scene's root list holds objects without a
        // parent.
        go->transform._parent = parent;
        parent->_children.push_back(&go->transform);
    } else {
        AttachRoot(go, TargetSceneForNewRoot());
    }
    return go;
}

void Runtime::AttachRoot(GameObject* go, Scene* scene) {
    if (!scene) scene = TargetSceneForNewRoot();
    go->_scene = scene;
    GameObject::BumpTreeEpoch();
    scene->_roots.push_back(&go->transform);
}

// Only the root list changes; _scene keeps its value until AttachRoot or MoveToScene sets it.
void Runtime::DetachRoot(GameObject* go) {
    if (Scene* s = go->_scene) std::erase(s->_roots, &go->transform);
}

void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    if (root->transform.parent()) {  // a child follows its new root's scene
        root->_scene = nullptr;
        GameObject::BumpTreeEpoch();
        return;
    }
    // The root goes to the end of the new scene's list, even when that is the scene it was already
    // in.
    DetachRoot(root);
    AttachRoot(root, scene);
}

// For a null scene the result refers to a shared empty list that outlives the call.
const std::vector<Transform*>& Runtime::RootsOf(Scene* scene) const {
    return scene ? scene->_roots : kNoRoots;
}

std::vector<Transform*>& Runtime::MutableRootsOf(Scene* scene) {
    return scene->_roots;
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform.root();
    if (root != &go->transform) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + go->name + "' keeps its scene");
        return;
    }
    if (go->_scene == _persistent) return;
    MoveToScene(go, _persistent);
}

// Enters the component in every hook list; entries whose hook proves unused drop out in
// ForEachStarted. Awake and OnEnable run here only if the object is live. In a scene under
// construction or on an inactive object they wait for ActivateTree.
void Runtime::OnComponentAdded(Component* c) {
    c->_orderIndex = _componentsInOrder.size();
    _componentsInOrder.push_back(c);
    for (unsigned h = 0; h < Component::kHookCount; ++h) {
        c->_hookIndex[h] = _hookLists[h].size();
        _hookLists[h].push_back(c);
        _hookSkip[h].push_back(SkipOf(c, h));
    }
    GameObject* go = c->_gameObject;
    Scene* s = go->scene();
    if (s && s->_loaded && go->activeInHierarchy()) CallAwakeEnable(c);
}

// On an object that is not live nothing is called: the new _enabled value is read when
// ActivateTree reaches the component.
void Runtime::OnComponentEnabledChanged(Component* c) {
    GameObject* go = c->_gameObject;
    Scene* s = go->scene();
    if (!s || !s->_loaded || !go->activeInHierarchy() || c->_destroyPending) return;
    if (c->_enabled)
        CallAwakeEnable(c);
    else if (c->_onEnableCalled)
        CallDisable(c);
}

void Runtime::OnActiveChanged(GameObject* go, bool nowActive) {
    Scene* s = go->scene();
    if (!s || !s->_loaded) return;
    if (nowActive)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

// Brings a component as far as its flags allow, and may be called repeatedly: Awake runs once,
// OnEnable once per enabling. A disabled component on an active object still gets Awake and a
// place in the start queue, but no OnEnable.
void Runtime::CallAwakeEnable(Component* c) {
    if (c->_destroyPending) return;
    GameObject* go = c->_gameObject;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    // Tested afresh after Awake, which may have disabled or destroyed the component or deactivated
    // its object.
    if (c->_enabled && !c->_onEnableCalled && !c->_destroyPending && go->activeInHierarchy()) {
        c->_onEnableCalled = true;
        HookSkipChanged(c);
        c->OnEnable();
    }
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _pendingStarts.emplace_back(c);
    }
    if (!c->_started && c->_onEnableCalled) _startsDue = true;
}

// The flag is cleared before the hook, so a nested disable from inside OnDisable finds nothing
// left to do.
void Runtime::CallDisable(Component* c) {
    c->_onEnableCalled = false;
    HookSkipChanged(c);
    c->OnDisable();
}

// Goes parent first: an object's components, then its children. An inactive child ends the descent
// there and gets its hooks when it is activated itself.
void Runtime::ActivateTree(GameObject* go) {
    if (!go->activeInHierarchy() || go->_destroyPending) return;
    for (size_t i = 0; i < go->_components.size(); ++i) {  // Awake may add components
        CallAwakeEnable(go->_components[i].get());
        if (!go->activeInHierarchy()) return;  // a hook deactivated it again
    }
    // Hooks may reparent or destroy children, which edits the original list, hence the copy.
    auto children = go->transform._children;
    for (Transform* child : children) ActivateTree(child->gameObject());
}

// Routines are stopped on every component, including disabled ones. Children that are switched off
// themselves are passed over, as their subtrees were not active before.
void Runtime::DeactivateTree(GameObject* go) {
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_onEnableCalled) CallDisable(c);
        c->StopAllRoutines();
    }
    auto children = go->transform._children;
    for (Transform* child : children)
        if (child->gameObject()->_activeSelf) DeactivateTree(child->gameObject());
}

// Marks the whole subtree but queues only its top, since DestroyNow takes the children with it. A
// later Destroy on a marked child returns at once.
void Runtime::Destroy(GameObject* go) {
    if (!go || go->_destroyPending) return;
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->_destroyPending = true;  // the subtree stops updating at once
        for (auto& c : g->_components) HookSkipChanged(c.get());
        for (Transform* c : g->transform._children) mark(c->gameObject());
    };
    mark(go);
    GameObject::BumpHierarchyEpoch();  // no longer found by name or tag
    _destroyQueue.push_back(go);
}

void Runtime::Destroy(Component* c) {
    if (!c || c->_destroyPending) return;
    c->_destroyPending = true;
    HookSkipChanged(c);
    GameObject::BumpHierarchyEpoch();
    _componentDestroyQueue.push_back(c);
}

void Runtime::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void Runtime::FlushDestroys() {
    // A nested call does nothing; the outer loop runs until both queues are empty and so takes
    // what hooks queue meanwhile.
    if (_destroyDepth > 0) return;
    ++_destroyDepth;
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto comps = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        // Destroying one entry can take a later one with it, so each is held as a Ref and looked
        // up again when its turn comes.
        std::vector<Ref<Component>> compRefs(comps.begin(), comps.end());
        for (auto& ref : compRefs) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* go = c->_gameObject;
            if (c->_onEnableCalled) CallDisable(c);
            c->StopAllRoutines();
            if (c->_awoken) c->OnDestroy();
            Unlist(c);
            auto& list = go->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            GameObject::BumpHierarchyEpoch();
        }
        auto objs = std::move(_destroyQueue);
        _destroyQueue.clear();
        std::vector<Ref<GameObject>> objRefs(objs.begin(), objs.end());
        for (auto& ref : objRefs)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
    // Compact the update list, when a destroy left holes in it.
    if (!_orderHasHoles) {
        --_destroyDepth;
        return;
    }
    // Compaction waits until the queues are drained, so one sweep closes the holes of all
    // destroys, and the hook lists are compacted with it.
    _orderHasHoles = false;
    size_t w = 0;
    for (size_t r = 0; r < _componentsInOrder.size(); ++r) {
        if (Component* c = _componentsInOrder[r]) {
            c->_orderIndex = w;
            _componentsInOrder[w++] = c;
        }
    }
    _componentsInOrder.resize(w);
    for (unsigned h = 0; h < Component::kHookCount; ++h) CompactHookList(h);
    --_destroyDepth;
}

// Takes an object down in a fixed order: OnDisable across the live subtree, the children,
// OnDestroy on its components, notice to the systems, unlinking, and last the release of its
// memory. It doesn't wait for the end of a phase.
void Runtime::DestroyNow(GameObject* go) {
    go->_destroyPending = true;
    for (auto& c : go->_components) HookSkipChanged(c.get());
    Scene* s = go->scene();
    bool live = s && s->_loaded && go->activeInHierarchy();
    if (live) DeactivateTree(go);
    // Children first, so a parent's OnDestroy still finds nothing dangling below it.
    auto children = go->transform._children;
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (auto& c : go->_components) {
        c->_destroyPending = true;
        GameObject::BumpHierarchyEpoch();
        c->StopAllRoutines();
        // A component that never had Awake gets no OnDestroy either.
        if (c->_awoken) c->OnDestroy();
    }
    // Systems are told while the components still exist and the object is still linked, so they
    // can look up what they hold for it.
    for (auto& [p, sys] : _systems) sys->ObjectDestroying(*go);
    if (Transform* parent = go->transform._parent)
        std::erase(parent->_children, &go->transform);
    else
        DetachRoot(go);
    // The update and hook lists hold plain pointers, so the entries must go before clear() frees
    // the components.
    for (auto& c : go->_components) Unlist(c.get());
    go->_components.clear();
    GameObject::BumpHierarchyEpoch();
    // The search starts at the back, where recently created objects tend to be. The swap avoids
    // shifting the rest but gives up the order: removing B from [A, B, C, D] leaves [A, D, C], so
    // nothing may rely on the order of _objects.
    auto it = std::find_if(_objects.rbegin(), _objects.rend(), [&](auto& p) { return p.get() == go; });
    if (it != _objects.rend()) {
        std::swap(*it, _objects.back());
        _objects.pop_back();
    }
}

GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return Instantiate(original, original->transform.position(), original->transform.rotation(), parent);
}

// Works in three passes: copy the tree with every object inactive, restore the active flags
// quietly, then activate from the root. This way an Awake in the copy finds all its objects and
// components present.
GameObject* Runtime::Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src,
                                                                         Transform* under) {
        GameObject* dst = CreateObject(src->name, under);
        dst->SetActiveSelfQuietly(false);  // no hooks until the whole tree exists
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->transform._localPosition = src->transform._localPosition;
        dst->transform._localRotation = src->transform._localRotation;
        dst->transform._localScale = src->transform._localScale;
        dst->transform.MarkDirty(Transform::kAllDirty);
        for (auto& c : src->_components) {
            if (c->_destroyPending) continue;
            if (auto clone = c->Clone())
                dst->AttachComponent(std::move(clone));
            else
                Log::Warning("Instantiate: a component of '" + src->name + "' cannot be copied; skipped");
        }
        for (Transform* child : src->transform._children) copy(child->gameObject(), &dst->transform);
        return dst;
    };
    GameObject* root = copy(original, parent);
    // Set after the root has been linked to its parent, replacing the local pose copied from the
    // original.
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    // Restore the active flags bottom-up without hooks, then activate the tree once.
    std::function<void(const GameObject*, GameObject*)> restore = [&](const GameObject* src,
                                                                      GameObject* dst) {
        // Original and copy are paired by child index, which works because copy() creates the
        // children in the original's order.
        for (size_t i = 0; i < src->transform._children.size() && i < dst->transform._children.size(); ++i)
            restore(src->transform._children[i]->gameObject(), dst->transform._children[i]->gameObject());
        dst->SetActiveSelfQuietly(src->_activeSelf);
    };
    restore(original, root);
    // restore() has just given the root its final flag. Setting it back to false makes SetActive a
    // real change that runs the hooks; a copy of an inactive original stays inactive.
    root->SetActiveSelfQuietly(false);
    root->SetActive(original->_activeSelf);
    return root;
}

// Even with includeInactive, components awaiting destruction or in a scene not yet loaded are left
// out.
bool Runtime::Findable(const Component* c, bool includeInactive) const {
    if (!c || c->_destroyPending) return false;
    const GameObject* go = c->_gameObject;
    Scene* s = go->scene();
    if (!s || !s->_loaded) return false;
    return includeInactive || (go->activeInHierarchy() && c->_enabled);
}

GameObject* Runtime::Find(std::string_view path) const {
    // "Root/Child/Leaf" splits into the root name "Root" and the rest "Child/Leaf". Without a
    // slash, substr takes the whole path as the root name.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const Scene* s : {_active, _persistent}) {
        for (Transform* t : s->_roots) {
            GameObject* go = t->gameObject();
            if (go->name != rootName || go->_destroyPending) continue;
            GameObject* found = go;
            if (slash != std::string_view::npos) {
                Transform* f = t->Find(path.substr(slash + 1));
                found = f ? f->gameObject() : nullptr;
            }
            // A root whose path leads nowhere or to an inactive object doesn't end the search;
            // another root of the same name may still match.
            if (found && found->activeInHierarchy()) return found;
        }
    }
    // A bare name also matches any active object deeper in the hierarchy.
    if (slash == std::string_view::npos) {
        for (const Scene* s : {_active, _persistent}) {
            std::function<GameObject*(Transform*)> walk = [&](Transform* t) -> GameObject* {
                for (Transform* c : t->children()) {
                    GameObject* go = c->gameObject();
                    if (!go->activeSelf() || go->_destroyPending) continue;
                    if (go->name == path) return go;
                    if (GameObject* r = walk(c)) return r;
                }
                return nullptr;
            };
            for (Transform* t : s->_roots)
                if (t->gameObject()->activeSelf())
                    if (GameObject* r = walk(t)) return r;
        }
    }
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    const auto& all = TaggedObjects(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    return TaggedObjects(tag);
}

namespace {
constexpr std::string_view kUntagged = "Untagged";

// Every active object under t, in hierarchy order: all of them for kUntagged, else every tagged one
// into its tag's list.
template <typename Add>
void CollectTagged(Transform* t, Add&& add) {
    GameObject* go = t->gameObject();
    // Stops at an inactive or dying object, so nothing below it is visited.
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    add(go);
    for (Transform* c : t->children()) CollectTagged(c, add);
}
}  // namespace

// The result refers into the cache and holds until a call after a change rebuilds it; copy it
// before doing anything that creates, destroys or retags objects.
const std::vector<GameObject*>& Runtime::TaggedObjects(std::string_view tag) const {
    // Every change the answer depends on bumps one of the epochs: active flags, parents, sibling
    // order, scenes, creation and (deferred) destruction the hierarchy's; tags their own. One walk
    // then answers every tag but the default one until the next change.
    if (_taggedHierarchyEpoch != GameObject::HierarchyEpoch() || _taggedTagEpoch != ObjectTag::Epoch() ||
        _taggedScene != _active || _tagged.empty()) {
        _tagged.clear();
        _taggedHierarchyEpoch = GameObject::HierarchyEpoch();
        _taggedTagEpoch = ObjectTag::Epoch();
        _taggedScene = _active;
        _tagged[std::string()];  // the empty tag's list, there even when empty: the walk is done
        for (const Scene* s : {_active, _persistent})
            for (Transform* t : s->_roots)
                CollectTagged(t, [this](GameObject* go) {
                    if (go->tag != kUntagged) _tagged[go->tag.str()].push_back(go);
                });
    }
    auto it = _tagged.find(tag);
    if (it != _tagged.end()) return it->second;
    std::vector<GameObject*> out;
    // Objects with the default tag are gathered only on request. The result is stored even when
    // empty, so asking again for a tag nobody has costs one look-up.
    if (tag == kUntagged)
        for (const Scene* s : {_active, _persistent})
            for (Transform* t : s->_roots)
                CollectTagged(t, [&](GameObject* go) {
                    if (go->tag == kUntagged) out.push_back(go);
                });
    return _tagged.emplace(std::string(tag), std::move(out)).first->second;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place, and so its build index.
    if (!_builders.count(name)) _builderOrder.push_back(name);
    _builders[name] = std::move(builder);
}

std::vector<std::string> Runtime::SceneNames() const {
    return _builderOrder;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // Replaces a request still pending: of two LoadScene calls in one frame, the second wins.
    _pendingLoad = std::make_unique<PendingLoad>();
    _pendingLoad->name = name;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    _pendingLoad = std::make_unique<PendingLoad>();
    _pendingLoad->name = name;
    _pendingLoad->op = std::make_shared<AsyncOperation>();
    return _pendingLoad->op;
}

void Runtime::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    if (!_pendingLoad) return;
    RunBuilder(*_pendingLoad, true);
    ActivatePendingLoad();
}

// Without allSteps, each call does one piece of work: first the builder itself, which may add
// steps, then one step per call. With allSteps it runs through to the end.
void Runtime::RunBuilder(PendingLoad& load, bool allSteps) {
    if (!load.builderRan) {
        load.builderRan = true;
        load.scene = std::make_unique<Scene>();
        load.scene->_name = load.name;
        auto it = std::find(_builderOrder.begin(), _builderOrder.end(), load.name);
        load.scene->_buildIndex = static_cast<int>(it - _builderOrder.begin());
        load.build = std::make_unique<SceneBuild>(*load.scene);
        // Set only around the builder and each step, so that objects created between them still go
        // to the active scene.
        _building = load.scene.get();
        _builders[load.name](*load.build);
        _building = nullptr;
        if (!allSteps) return;
    }
    while (load.nextStep < load.build->_steps.size()) {
        _building = load.scene.get();
        load.build->_steps[load.nextStep++]();
        _building = nullptr;
        if (!allSteps) return;
    }
}

void Runtime::AdvancePendingLoad() {
    if (!_pendingLoad) return;
    PendingLoad& load = *_pendingLoad;
    if (!load.op) {  // plain LoadScene: everything at the end of this frame
        RunBuilder(load, true);
        ActivatePendingLoad();
        return;
    }
    bool built = load.builderRan && load.nextStep >= load.build->_steps.size();
    if (!built) {
        RunBuilder(load, false);
        size_t total = load.build->_steps.size() + 1;
        size_t done = load.nextStep + 1;
        // The builder counts as one unit beside its steps. With three steps the progress goes
        // 0.225, 0.45, 0.675, 0.9 over four frames, and activation can follow in the fifth.
        load.op->_progress = 0.9f * static_cast<float>(done) / static_cast<float>(total);
        return;  // activation no earlier than the next frame
    }
    load.op->_progress = 0.9f;
    if (load.op->allowSceneActivation) ActivatePendingLoad();
}

// Systems hear of it while the objects still exist. The scene is freed last because its objects
// refer to it while they are being destroyed; roots in the persistent scene are untouched.
void Runtime::UnloadScene(Scene* scene) {
    for (auto& [p, s] : _systems) s->SceneUnloading(*scene);
    auto roots = scene->_roots;
    for (Transform* t : roots) DestroyNow(t->gameObject());
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

void Runtime::ActivatePendingLoad() {
    // Taken out of the member first, so that a hook calling LoadScene during activation creates a
    // new request for a later frame instead of replacing the one in use.
    std::unique_ptr<PendingLoad> load = std::move(_pendingLoad);
    Scene* old = _active;
    UnloadScene(old);
    FlushDestroys();
    Scene* fresh = load->scene.get();
    _scenes.push_back(std::move(load->scene));
    _active = fresh;
    // Must be set before ActivateTree, since the component and activation hooks do nothing in a
    // scene that isn't loaded. Starts are only queued here and run in the next frame.
    fresh->_loaded = true;
    GameObject::BumpTreeEpoch();  // its components now read as active and enabled
    // Creation hooks for the whole scene, in hierarchy order, before any Start.
    auto roots = fresh->_roots;
    for (Transform* t : roots) ActivateTree(t->gameObject());
    FlushDestroys();
    // The callback comes last and finds the operation done and the new scene active.
    if (load->op) {
        load->op->_progress = 1.0f;
        load->op->_done = true;
        if (load->op->completed) load->op->completed();
    }
}

// ---------------------------------------------------------------- application

void Runtime::SendApplicationPause(bool paused) {
    auto comps = _componentsInOrder;
    for (Component* c : comps)
        if (c && c->_onEnableCalled && !c->_destroyPending) c->OnApplicationPause(paused);
}

void Runtime::Quit() {
    if (_quitRequested) return;
    // Set before the hooks run, so a Quit called from OnApplicationQuit returns at once and no
    // component is notified twice.
    _quitRequested = true;
    auto comps = _componentsInOrder;
    for (Component* c : comps)
        if (c && c->_awoken && !c->_destroyPending) c->OnApplicationQuit();
}

}  // namespace TarnEngine
