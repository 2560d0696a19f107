#pragma once
// Common base of the vehicle components.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_Core : public TarnEngine::Component {
public:
    // Re-applies the selected behaviour preset to the car (nothing when it overrides presets).
    static void SetBehavior(Tarn_CarController* car);
};

}  // namespace TarnGame
