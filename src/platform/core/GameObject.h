#pragma once
// A node of the scene: name, tag, layer, active flag, transform and components.
// Create objects with GameObject::Create; they belong to the runtime and live until destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectTag.h"
#include "platform/core/Transform.h"

namespace TarnEngine {

class Scene;

class GameObject : public Object {
public:
    std::string name;
    ObjectTag tag{"Untagged"};
    int layer = 0;  // 0..31

    // A new active object in the active (or building) scene, or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent) {
        return Create(std::move(name), parent ? &parent->transform : nullptr);
    }

    Transform transform{this};

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const {
        if (_activeEpoch != s_treeEpoch) RefreshActiveInHierarchy();
        return _activeInHierarchy;
    }
    void SetActive(bool active);
    Scene* scene() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; on an active object outside a scene build, Awake and OnEnable run at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Bumped whenever any object's active flag, parent, scene or component list changes (or a
    // component is marked for destruction): values derived from the hierarchy, such as
    // activeInHierarchy here or a collider's attached body, are cached against it.
    static unsigned long long HierarchyEpoch() { return s_hierarchyEpoch; }
    static void BumpHierarchyEpoch() { ++s_hierarchyEpoch; }
    // The part of those changes that can change an object's active-in-hierarchy or scene: active
    // flags, parents, a root's scene, a scene going live (it bumps the hierarchy epoch too).
    // Creating, destroying and adding components leave it, so the cached answers survive the
    // one-shot objects that come and go every frame.
    static unsigned long long TreeEpoch() { return s_treeEpoch; }
    static void BumpTreeEpoch() {
        ++s_treeEpoch;
        ++s_hierarchyEpoch;
    }

private:
    friend class Runtime;
    friend class Transform;
    GameObject() = default;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void RefreshActiveInHierarchy() const;
    void SetActiveSelfQuietly(bool active) {  // no hooks: for building a copy
        _activeSelf = active;
        BumpTreeEpoch();
    }

    static inline unsigned long long s_hierarchyEpoch = 1;
    static inline unsigned long long s_treeEpoch = 1;
    bool _activeSelf = true;
    mutable bool _activeInHierarchy = true;
    mutable unsigned long long _activeEpoch = 0;
    Scene* _scene = nullptr;                // meaningful on roots; children take their root's
    mutable Scene* _sceneOfRoot = nullptr;  // scene(), valid while the tree epoch is unchanged
    mutable unsigned long long _sceneEpoch = 0;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace TarnEngine
