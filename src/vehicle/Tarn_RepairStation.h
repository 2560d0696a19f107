#pragma once
// A trigger volume that repairs cars driving through it: a car entering is repaired, and again
// as it leaves (a hit while inside cancels a running repair, so the exit finishes the job).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_RepairStation : public TarnEngine::ComponentT<Tarn_RepairStation> {
public:
    Tarn_CarController* target() const { return _targetVehicle.Get(); }
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    TarnEngine::Ref<Tarn_CarController> _targetVehicle;
};

}  // namespace TarnGame
