#pragma once
// The stunt sources of the main car (Tarn_CarController): a wheel skids from the moment its
// sideways slip exceeds onSlip until it falls to offSlip or below; speed is the car's.
#include "levels/stunts/StuntSources.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class CarStuntSources : public TarnEngine::ComponentT<CarStuntSources>,
                        public ISkidSource,
                        public ISpeedSource {
public:
    float onSlip = 0.3f;    ///< sideways slip (dimensionless) that starts a skid
    float offSlip = 0.15f;  ///< sideways slip at or below which it ends

    void Awake() override;
    void FixedUpdate() override;
    bool IsSkidding() const override { return _skidding; }
    float SpeedKmh() const override;

    // The hysteresis alone, for a slip magnitude: the next skidding state.
    static bool NextSkidState(bool skidding, float slip, float onSlip, float offSlip);

private:
    TarnEngine::Ref<Tarn_CarController> _car;
    bool _skidding = false;
};

}  // namespace TarnGame::Game
