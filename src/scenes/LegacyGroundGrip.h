#pragma once
// Ground under the simple legacy car's tyres: each frame every wheel's friction stiffness is its
// authored value times the ground table's row under it (the collider's material, or on a terrain
// the splat layer under the wheel), so sand and grass give less grip than asphalt.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
struct WheelHit;
}
namespace TarnGame {
class VehicleController2017;
}

namespace TarnGame::Scenes {

class LegacyGroundGrip : public TarnEngine::ComponentT<LegacyGroundGrip> {
public:
    // Row of the ground table under a grounded wheel's hit at a world point; 0 (the default row)
    // when nothing matches.
    static int RowUnder(const TarnEngine::WheelHit& hit);

    int row(int wheel) const { return _rows[static_cast<size_t>(wheel)]; }

    void Update() override;

private:
    TarnEngine::Ref<VehicleController2017> _car;
    bool _captured = false;
    std::array<float, 4> _forward{}, _sideways{};  // authored stiffness per wheel
    std::array<int, 4> _rows{};
};

}  // namespace TarnGame::Scenes
