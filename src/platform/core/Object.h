#pragma once
// Base of everything the runtime owns (objects and components), and the weak handle to it:
// a Ref to a destroyed target reads as null instead of dangling.
#include <cstdint>
#include <memory>
#include <string>

namespace TarnEngine {

// One generation number per live object, in one array: a Ref keeps its target's slot and the
// generation it saw, and reads as null once the slot's generation moved on (the target was
// destroyed). The check reads a small, dense array instead of a control block beside each
// target somewhere on the heap, and copying a handle touches no shared count. Main thread only,
// as the objects are; slots are reused, generations only grow.
class ObjectSlots {
public:
    static std::uint32_t Acquire();
    static void Release(std::uint32_t slot);  // the slot's holder is gone
    static std::uint32_t Generation(std::uint32_t slot) { return s_generations[slot]; }

private:
    static inline std::uint32_t* s_generations = nullptr;
    static inline std::uint32_t* s_free = nullptr;  // free slots, a stack
    static inline std::uint32_t s_size = 0, s_capacity = 0, s_freeCount = 0;
};

class Object {
public:
    Object() : _alive(std::make_shared<char>(0)), _slot(ObjectSlots::Acquire()) {}
    // A copy is a new identity.
    Object(const Object&) : _alive(std::make_shared<char>(0)), _slot(ObjectSlots::Acquire()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectSlots::Release(_slot); }

    // True once Destroy was asked for (the object still exists until the end of the phase).
    bool IsDestroyPending() const { return _destroyPending; }

    std::weak_ptr<char> LifeToken() const { return _alive; }
    std::uint32_t LifeSlot() const { return _slot; }

protected:
    friend class Runtime;
    bool _destroyPending = false;

private:
    std::shared_ptr<char> _alive;
    std::uint32_t _slot;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) {
            _slot = static_cast<const Object*>(p)->LifeSlot();
            _generation = ObjectSlots::Generation(_slot);
        }
    }
    template <typename U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return _ptr && ObjectSlots::Generation(_slot) == _generation ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _ptr = nullptr;
        _slot = _generation = 0;
    }

private:
    T* _ptr = nullptr;
    std::uint32_t _slot = 0, _generation = 0;
};

}  // namespace TarnEngine
