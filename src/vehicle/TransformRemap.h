#pragma once
// After a car is copied from a template its reference fields still point into the template;
// this finds the same object (by its path from the root) in the copy.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TarnGame {

inline void RemapInto(TarnEngine::Transform*& t, TarnEngine::Transform* root) {
    if (!t || !root || t->IsChildOf(root)) return;
    std::string path;
    for (TarnEngine::Transform* p = t; p->parent(); p = p->parent())
        path = p->gameObject()->name + (path.empty() ? "" : "/" + path);
    t = path.empty() ? nullptr : root->Find(path);
}

}  // namespace TarnGame
