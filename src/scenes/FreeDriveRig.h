#pragma once
// The free-drive scene's readout of the simple car's speed and gear.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}
namespace TarnGame {
class VehicleController2017;
}

namespace TarnGame::Scenes {

class FreeDriveReadout : public TarnEngine::ComponentT<FreeDriveReadout> {
public:
    TarnEngine::Ref<TarnEngine::Text> label;

    void Update() override;

private:
    TarnEngine::Ref<VehicleController2017> _car;
};

}  // namespace TarnGame::Scenes
