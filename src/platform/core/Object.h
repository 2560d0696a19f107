#pragma once
// Base of everything the runtime owns (objects and components), and the weak handle to it:
// a Ref to a destroyed target reads as null instead of dangling.
#include <memory>
#include <string>

namespace TarnEngine {

class Object {
public:
    Object() : _alive(std::make_shared<char>(0)) {}
    Object(const Object&) : _alive(std::make_shared<char>(0)) {}  // a copy is a new identity
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // True once Destroy was asked for (the object still exists until the end of the phase).
    bool IsDestroyPending() const { return _destroyPending; }

    std::weak_ptr<char> LifeToken() const { return _alive; }

protected:
    friend class Runtime;
    bool _destroyPending = false;

private:
    std::shared_ptr<char> _alive;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) _token = static_cast<const Object*>(p)->LifeToken();
    }
    template <typename U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return _ptr && !_token.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _token;
};

}  // namespace TarnEngine
