#pragma once
// Every live instance of a render component type, in creation order, so the renderer finds
// cameras, lights and renderers without scanning all components. Headless-safe: only pointers.
#include <algorithm>
#include <vector>

namespace TarnEngine {

template <typename T>
class Registry {
public:
    static const std::vector<T*>& All() { return List(); }
    static void Add(T* t) { List().push_back(t); }
    static void Remove(T* t) { std::erase(List(), t); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace TarnEngine
