#pragma once
// Builds the simple legacy car from its authored spec: a car-kit body on a rigid body, four wheel
// colliders under "Wheel Colliders", VehicleController2017 with its lights, VehicleAudio2017 with
// engine, gear and crash sources, a SkidMarks per wheel, VehicleHorn and the UpgradeLoader with
// the car's tables. The templates the skid marks copy are made once per scene (LegacyCarKit).
#include "platform/core/Math.h"
#include "scenes/FreeDriveMap.h"

namespace TarnEngine {
class GameObject;
}
namespace TarnGame {
class VehicleController2017;
}

namespace TarnGame::Scenes {

struct LegacyCarKit {
    TarnEngine::GameObject* skidMark = nullptr;  // trail template
    TarnEngine::GameObject* roadSkid = nullptr;  // darker rubber trail for "Road" ground
};

// Under an inactive "Templates" holder, so copies of them come alive.
LegacyCarKit BuildLegacyCarKit();
VehicleController2017* BuildLegacyCar(const LegacyCarSpec& spec, const LegacyCarKit& kit,
                                      const TarnEngine::Vec3& position, const TarnEngine::Quat& rotation);

}  // namespace TarnGame::Scenes
