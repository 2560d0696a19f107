/*
 * Keeps one PhysicsWorld per scene, made on first use, and routes components to them. Registering
 * picks the world from the object's scene through WorldFor; unregistering asks every world, since
 * the scene may have changed in between. When a scene unloads, its world dies, but components of
 * the persistent scene are parked in g_homeless until ActiveWorld hands them to the next active
 * scene's world. FixedStep makes that handover before it steps the worlds.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace TarnEngine {
namespace {
PhysicsSystem* g_instance = nullptr;
// Components of the persistent scene waiting for the next scene's world.
std::vector<Ref<Object>> g_homeless;
}  // namespace

PhysicsSystem::PhysicsSystem() {
    if (g_instance) Log::Error("A second PhysicsSystem was created; the first one is replaced");
    g_instance = this;
}

PhysicsSystem::~PhysicsSystem() {
    // The worlds go while g_instance is still set, so Instance() keeps answering during their
    // teardown. The check below keeps an older system from clearing a newer one.
    _worlds.clear();
    g_homeless.clear();
    if (g_instance == this) g_instance = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() {
    return g_instance;
}

PhysicsWorld* PhysicsSystem::ActiveWorld() {
    if (!Runtime::Exists()) return nullptr;
    const Scene* s = &Runtime::Get().ActiveScene();
    auto& w = _worlds[s];
    if (!w) w = std::make_unique<PhysicsWorld>();
    if (!g_homeless.empty()) {
        // The list is emptied before anything is added. A component destroyed while it waited
        // yields null and fails each cast; one that is inactive by now is dropped from the list
        // without being added.
        auto homeless = std::move(g_homeless);
        g_homeless.clear();
        for (auto& ref : homeless) {
            Object* o = ref.Get();
            if (auto* c = dynamic_cast<Collider*>(o); c && c->isActiveAndEnabled()) w->Add(c);
            if (auto* rb = dynamic_cast<Rigidbody*>(o); rb && rb->gameObject()->activeInHierarchy())
                w->Add(rb);
            if (auto* wc = dynamic_cast<WheelCollider*>(o); wc && wc->isActiveAndEnabled()) w->Add(wc);
            if (auto* j = dynamic_cast<ConfigurableJoint*>(o); j && j->isActiveAndEnabled()) w->Add(j);
        }
    }
    return w.get();
}

PhysicsWorld* PhysicsSystem::WorldFor(GameObject* go) {
    if (!go || !Runtime::Exists()) return nullptr;
    Scene* s = go->scene();
    // An object without a scene and one in the persistent scene both share the active world; other
    // loaded scenes get their own.
    if (!s || s == &Runtime::Get().PersistentScene() || s == &Runtime::Get().ActiveScene())
        return ActiveWorld();
    auto& w = _worlds[s];
    if (!w) w = std::make_unique<PhysicsWorld>();
    return w.get();
}

void PhysicsSystem::FixedStep(float dt) {
    ++_steps;
    ActiveWorld();  // brings persistent objects over after a scene change
    for (auto& [scene, world] : _worlds) world->Step(dt);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
    auto it = _worlds.find(&scene);
    if (it == _worlds.end()) return;
    // The list must be taken before the world is erased. The world's destructor then clears the
    // back pointers, without which a later Add would turn a waiting body away.
    std::vector<Object*> all;
    it->second->Registered(all);
    Scene* persistent = Runtime::Exists() ? &Runtime::Get().PersistentScene() : nullptr;
    for (Object* o : all)
        if (auto* c = dynamic_cast<Component*>(o);
            c && c->gameObject() && c->gameObject()->scene() == persistent)
            g_homeless.emplace_back(o);
    _worlds.erase(it);
}

void PhysicsSystem::ObjectDestroying(GameObject& go) {
    // Worlds hold plain pointers to components, so these must be taken out before the object's
    // components are freed.
    for (auto& c : go.components()) {
        Component* p = c.get();
        if (auto* col = dynamic_cast<Collider*>(p)) Unregister(col);
        if (auto* wc = dynamic_cast<WheelCollider*>(p)) Unregister(wc);
        if (auto* rb = dynamic_cast<Rigidbody*>(p)) Unregister(rb);
        if (auto* j = dynamic_cast<ConfigurableJoint*>(p)) Unregister(j);
    }
}

std::uint64_t PhysicsSystem::StateHash() const {
    if (!Runtime::Exists()) return 0;
    // Looks the world up without creating it, so hashing changes nothing; no world gives 0.
    auto it = _worlds.find(&Runtime::Get().ActiveScene());
    return it == _worlds.end() ? 0 : it->second->Hash();
}

void PhysicsSystem::Register(Collider* c) {
    // Without a runtime there is no world, and the call does nothing.
    if (PhysicsWorld* w = WorldFor(c->gameObject())) w->Add(c);
}
void PhysicsSystem::Unregister(Collider* c) {
    // Remove does nothing in a world that does not hold the component.
    for (auto& [s, w] : _worlds) w->Remove(c);
}
void PhysicsSystem::Register(Rigidbody* rb) {
    if (PhysicsWorld* w = WorldFor(rb->gameObject())) w->Add(rb);
}
void PhysicsSystem::Unregister(Rigidbody* rb) {
    for (auto& [s, w] : _worlds) w->Remove(rb);
}
void PhysicsSystem::Register(WheelCollider* wc) {
    if (PhysicsWorld* w = WorldFor(wc->gameObject())) w->Add(wc);
}
void PhysicsSystem::Unregister(WheelCollider* wc) {
    for (auto& [s, w] : _worlds) w->Remove(wc);
}
void PhysicsSystem::Register(ConfigurableJoint* j) {
    if (PhysicsWorld* w = WorldFor(j->gameObject())) w->Add(j);
}
void PhysicsSystem::Unregister(ConfigurableJoint* j) {
    for (auto& [s, w] : _worlds) w->Remove(j);
}

}  // namespace TarnEngine
