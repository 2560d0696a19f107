// Component look-ups remember, per concrete type, where the asked-for type sits in it: the answers
// must stay those of dynamic_cast, for bases at an offset, interfaces and types that do not match.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace TarnEngine;

namespace {

struct Plain : Component {};
struct Derived : Plain {};
struct Pushable {  // an interface, not a component
    virtual ~Pushable() = default;
    int pushes = 0;
};
// Pushable comes first, so the Component and the interface sit at different offsets.
struct Crate : Pushable, Component {};
struct Barrel : Component, Pushable {
    double weight = 1;
};

template <typename T>
std::vector<T*> Reference(GameObject* go) {
    std::vector<T*> out;
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace

TEST(ComponentCast, LookUpsAnswerLikeDynamicCastForEveryMixOfTypes) {
    Runtime rt;
    // The same concrete types in different orders on several objects, asked for in turn, so a
    // remembered answer for one pairing is reused on the next object.
    const std::vector<std::vector<int>> objects{{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 2, 0}, {1}, {}};
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& kinds : objects) {
            GameObject* go = GameObject::Create("O");
            for (int k : kinds) {
                if (k == 0) go->AddComponent<Plain>();
                if (k == 1) go->AddComponent<Derived>();
                if (k == 2) go->AddComponent<Crate>();
                if (k == 3) go->AddComponent<Barrel>();
            }
            EXPECT_EQ(go->GetComponents<Plain>(), Reference<Plain>(go));
            EXPECT_EQ(go->GetComponents<Derived>(), Reference<Derived>(go));
            EXPECT_EQ(go->GetComponents<Pushable>(), Reference<Pushable>(go));
            EXPECT_EQ(go->GetComponents<Crate>(), Reference<Crate>(go));
            EXPECT_EQ(go->GetComponents<Barrel>(), Reference<Barrel>(go));
            EXPECT_EQ(go->GetComponents<Component>().size(), kinds.size());
            auto pushables = Reference<Pushable>(go);
            EXPECT_EQ(go->GetComponent<Pushable>(), pushables.empty() ? nullptr : pushables.front());
            if (auto* p = go->GetComponent<Pushable>()) ++p->pushes;  // a usable pointer
        }
    EXPECT_EQ(rt.FindObjectsOfType<Crate>().size(), 8u);  // two passes of 1 + 1 + 2
    EXPECT_EQ(rt.FindObjectOfType<Barrel>(), Reference<Barrel>(rt.Find("O")).front());
}
