#pragma once
// Tunes the legacy car on the same object from its stored upgrade levels ("Engine", "Speed",
// "Brake" + car id): engine power, top speed and brake power from the tables, in that order.
// A level outside its table stops at that step; what is not yet set keeps its authored value.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class VehicleController2017;
}

namespace TarnGame::Menu {

class UpgradeLoader : public TarnEngine::ComponentT<UpgradeLoader> {
public:
    std::vector<float> enginePower;   // N·m per level
    std::vector<float> maxSpeed;      // km/h per level
    std::vector<float> brakeUpgrade;  // N·m per level
    TarnEngine::Ref<VehicleController2017> car;

    void Start() override;
};

}  // namespace TarnGame::Menu
