#pragma once
// Spawns the chosen legacy car ("CarID") at the loader's pose, unless the scene already holds one.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Menu {

class VehicleLoader : public TarnEngine::ComponentT<VehicleLoader> {
public:
    // A car template builds a ready car at a world pose and returns its root.
    using VehicleTemplate =
        std::function<TarnEngine::GameObject*(const TarnEngine::Vec3&, const TarnEngine::Quat&)>;
    std::vector<VehicleTemplate> Vehicle;  // by car id

    TarnEngine::GameObject* spawned() const { return _spawned; }

    void Awake() override;

private:
    TarnEngine::GameObject* _spawned = nullptr;
};

}  // namespace TarnGame::Menu
