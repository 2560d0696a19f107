#pragma once
// Hides the HUD's speed and rpm dials while the driving camera looks from the driver's seat,
// where the car's own instrument cluster shows the same readings; they come back in every
// other view. The gear box and the warning lamps stay.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class Tarn_Camera;

class InCarGauges : public TarnEngine::ComponentT<InCarGauges> {
public:
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> dials;

    void Update() override;

private:
    TarnEngine::Ref<Tarn_Camera> _camera;
};

}  // namespace TarnGame
