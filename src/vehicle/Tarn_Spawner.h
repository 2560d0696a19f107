#pragma once
// Spawns the car chosen by "SelectedBrioVehicle" from the roster at its own pose, as the
// controllable player car with the engine running.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_Spawner : public TarnEngine::Component {
public:
    Tarn_CarController* spawned = nullptr;
    void Start() override;
};

}  // namespace TarnGame
