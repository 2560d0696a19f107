#pragma once
// A trigger volume that refuels the car standing in it, refillSpeed litres per second.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_FuelStation : public TarnEngine::Component {
public:
    float refillSpeed = 1;  // l/s
    Tarn_CarController* target() const { return _targetVehicle.Get(); }
    void OnTriggerStay(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    TarnEngine::Ref<Tarn_CarController> _targetVehicle;
};

}  // namespace TarnGame
