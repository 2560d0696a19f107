#pragma once
// Surface properties shared between colliders. Identity matters: the game compares the
// material of a hit collider with the ones in its ground table, so share one instance.
#include <memory>
#include <string>

namespace TarnEngine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string n) : name(std::move(n)) {}

    std::string name;
    float dynamicFriction = 0.6f;  // 0..1+
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0..1
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static std::shared_ptr<PhysicMaterial> Create(std::string name, float friction, float bounciness) {
        auto m = std::make_shared<PhysicMaterial>(std::move(name));
        m->dynamicFriction = m->staticFriction = friction;
        m->bounciness = bounciness;
        return m;
    }
};

}  // namespace TarnEngine
