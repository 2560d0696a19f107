/*
 * Caches an object's effective active state and scene against the shared tree epoch and recomputes
 * them on the first read after it moves. Creation, activation changes and new components are
 * passed on to Runtime.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

namespace TarnEngine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Get().CreateObject(std::move(name), parent);
}

void GameObject::RefreshActiveInHierarchy() const {
    const Transform* p = transform.parent();
    _activeInHierarchy = _activeSelf && (!p || p->gameObject()->activeInHierarchy());
    _activeEpoch = s_treeEpoch;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = activeInHierarchy();
    _activeSelf = active;
    // Without this bump the next read would return the cached state from before the change.
    BumpTreeEpoch();
    bool now = activeInHierarchy();
    if (was != now) Runtime::Get().OnActiveChanged(this, now);
}

Scene* GameObject::scene() const {
    if (_sceneEpoch != s_treeEpoch) {
        const Transform* t = &transform;
        while (t->parent()) t = t->parent();
        _sceneOfRoot = t->gameObject()->_scene;
        _sceneEpoch = s_treeEpoch;
    }
    return _sceneOfRoot;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before the runtime is told about the component.
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    BumpHierarchyEpoch();
    Runtime::Get().OnComponentAdded(raw);
    return raw;
}

}  // namespace TarnEngine
