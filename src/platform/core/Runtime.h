#pragma once
// The runtime: owns every object, runs the frame loop in its fixed order, schedules routines,
// and loads scenes. One runtime exists at a time (the app or a test creates it).
//
// Frame order: poll input -> fixed steps (each: FixedUpdate, systems' physics step, routines
// waiting for the step) -> Update -> routines waiting a frame, seconds or a condition ->
// systems' animation (tweens, animators) -> LateUpdate -> render -> routines waiting for the
// end of the frame -> scene activation. Destroys are deferred to the end of each phase.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace TarnEngine {

// An engine layer (physics, input, tweens, rendering, audio) plugs into the frame here.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float dt) {}  // after FixedUpdate: wheels, world step, contact callbacks
    virtual void Animate() {}            // after Update and its routines: tweens, animators
    virtual void Render() {}
    virtual void SceneUnloading(Scene& scene) {}  // before a scene's objects are destroyed
    virtual void ObjectDestroying(GameObject& go) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists();

    // Runs one frame; realDelta in seconds (the app's clock or the simulated fixed delta).
    void Frame(double realDelta);

    // Systems are called in the order of their priority (lower first). Not owned.
    void AddSystem(EngineSystem* system, int priority = 0);
    void RemoveSystem(EngineSystem* system);

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* go);  // deferred to the end of the current phase
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* go);
    // Copies the tree of original (components that can be cloned) as a new active object.
    GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* go);

    // Find by name (a root name, or a path "Root/Child/Leaf"), among active objects.
    GameObject* Find(std::string_view path) const;
    // Active objects with the tag, in hierarchy order (active scene, then the persistent one).
    // Kept per tag until the hierarchy or any tag changes: a per-frame search costs a look-up.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _componentsInOrder)
            if (auto* t = ComponentCast<T>(c); t && Findable(c, includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _componentsInOrder)
            if (auto* t = ComponentCast<T>(c); t && Findable(c, includeInactive)) out.push_back(t);
        return out;
    }

    // ---- scenes ----
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) > 0; }
    std::vector<std::string> SceneNames() const;
    // Replaces the active scene at the end of this frame. Unknown names log an error.
    void LoadScene(const std::string& name);
    // Builds the scene over the next frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates a scene now (start-up and tests; not from inside a hook).
    void LoadSceneNow(const std::string& name);
    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    const std::vector<Transform*>& RootsOf(Scene* scene) const;
    std::vector<Transform*>& MutableRootsOf(Scene* scene);  // for sibling reordering

    // ---- application ----
    void SendApplicationPause(bool paused);
    void Quit();  // calls OnApplicationQuit, then the app's loop stops
    bool QuitRequested() const { return _quitRequested; }

    // Counters for tests and benches.
    size_t ObjectCount() const { return _objects.size(); }
    size_t ComponentCount() const { return _componentsInOrder.size(); }
    size_t RoutineCount() const { return _routines.size(); }

    // ---- internal, for GameObject / Transform / Component / routines ----
    void AttachRoot(GameObject* go, Scene* scene);
    void DetachRoot(GameObject* go);
    void MoveToScene(GameObject* root, Scene* scene);
    void OnActiveChanged(GameObject* go, bool nowActive);
    void OnComponentAdded(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void HookSkipChanged(Component* c);  // recomputes c's skip bytes in the hook lists
    // Whether a renderer exists (it sets this as it comes and goes): screen-only hooks run only
    // then. Process-wide, as a renderer may be made before or after the runtime.
    static void SetRendering(bool on);
    static bool Rendering() { return s_rendering; }
    void AddRoutine(std::shared_ptr<RoutineRunner> runner);
    unsigned long long RoutinePass() const { return _routinePass; }
    Scene* BuildingScene() const { return _building; }

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // null for a plain LoadScene
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        size_t nextStep = 0;
        bool builderRan = false;
    };

    bool Findable(const Component* c, bool includeInactive) const;
    const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;
    void RunPendingStarts();
    template <typename Fn>
    void ForEachStarted(unsigned hook, Fn&& fn);
    static unsigned char SkipOf(const Component* c, unsigned hook);
    void Unlist(Component* c);  // out of the update and hook lists (holes until compaction)
    void CompactHookList(unsigned hook);
    void ProcessRoutines(bool (*ready)(const RoutineRunner&, Runtime&));
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void ActivateTree(GameObject* go);    // Awake/OnEnable in hierarchy order where due
    void DeactivateTree(GameObject* go);  // OnDisable and routine stops
    void CallAwakeEnable(Component* c);
    void CallDisable(Component* c);
    void AdvancePendingLoad();
    void ActivatePendingLoad();
    void UnloadScene(Scene* scene);
    void RunBuilder(PendingLoad& load, bool allSteps);
    Scene* TargetSceneForNewRoot() const;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _componentsInOrder;  // creation order; destroyed entries removed at flush
    // Per hook, the components that may have it, in creation order: a component whose hook
    // is the empty base leaves that list after its first call.
    std::vector<Component*> _hookLists[Component::kHookCount];
    // Beside each hook list, entry by entry: 0 where the hook is due (started, enabled and active,
    // no destroy pending, not idle, not screen-only with nothing rendering), else 1. Kept up to
    // date at every change of those, so the loop reads only the components it calls.
    std::vector<unsigned char> _hookSkip[Component::kHookCount];
    std::vector<Ref<Component>> _pendingStarts;
    bool _startsDue = false;  // a queued component may be ready to start (queued or enabled since)
    std::vector<std::shared_ptr<RoutineRunner>> _routines;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<std::pair<int, EngineSystem*>> _systems;
    mutable std::map<std::string, std::vector<GameObject*>, std::less<>> _tagged;  // by tag, see FindWithTag
    mutable unsigned long long _taggedHierarchyEpoch = 0, _taggedTagEpoch = 0;
    mutable const Scene* _taggedScene = nullptr;
    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::string> _builderOrder;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    Scene* _building = nullptr;  // a scene being built: no hooks run until it is activated
    std::unique_ptr<PendingLoad> _pendingLoad;
    double _fixedAccumulator = 0;
    unsigned long long _routinePass = 0;
    bool _quitRequested = false;
    int _destroyDepth = 0;
    bool _orderHasHoles = false;  // _componentsInOrder holds null entries to compact
    static inline bool s_rendering = false;
};

// Shorthands in the spirit of the engine API the game is written against.
inline GameObject* Instantiate(const GameObject* original, const Vec3& p, const Quat& r,
                               Transform* parent = nullptr) {
    return Runtime::Get().Instantiate(original, p, r, parent);
}
inline void Destroy(GameObject* go) {
    Runtime::Get().Destroy(go);
}
inline void Destroy(Component* c) {
    Runtime::Get().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Runtime::Get().DontDestroyOnLoad(go);
}

namespace SceneManager {
inline void LoadScene(const std::string& name) {
    Runtime::Get().LoadScene(name);
}
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Runtime::Get().LoadSceneAsync(name);
}
inline Scene& GetActiveScene() {
    return Runtime::Get().ActiveScene();
}
}  // namespace SceneManager

}  // namespace TarnEngine
