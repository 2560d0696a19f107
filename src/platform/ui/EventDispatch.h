#pragma once
// Delivery of pointer events to the handler interfaces on an object and up its hierarchy.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace TarnEngine::EventDispatch {

template <typename I>
bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending()) return true;
    return false;
}

// The nearest object, from go up through its ancestors, with an enabled handler of kind I.
template <typename I>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls fn on every enabled handler of kind I on go; false when there was none.
template <typename I, typename Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending())
            targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    return !targets.empty();
}

template <typename I, typename Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = FindHandler<I>(go);
    if (target) Execute<I>(target, fn);
    return target;
}

}  // namespace TarnEngine::EventDispatch
