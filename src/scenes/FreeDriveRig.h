#pragma once
// The free-drive scene's own pieces: a follow camera on the legacy car with three views (close
// chase, far chase, high) that the camera key steps through, and the readout of speed and gear.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}
namespace TarnGame {
class VehicleController2017;
}

namespace TarnGame::Scenes {

class FreeDriveCamera : public TarnEngine::ComponentT<FreeDriveCamera> {
public:
    static constexpr int ViewCount = 3;
    float damping = 5;           // position follow rate, per second
    float rotationDamping = 10;  // per second
    int view = 0;

    void NextView() { view = (view + 1) % ViewCount; }
    VehicleController2017* target() const { return _target.Get(); }

    void LateUpdate() override;

private:
    TarnEngine::Ref<VehicleController2017> _target;
    bool _placed = false;
};

class FreeDriveReadout : public TarnEngine::ComponentT<FreeDriveReadout> {
public:
    TarnEngine::Ref<TarnEngine::Text> label;

    void Update() override;

private:
    TarnEngine::Ref<VehicleController2017> _car;
};

}  // namespace TarnGame::Scenes
