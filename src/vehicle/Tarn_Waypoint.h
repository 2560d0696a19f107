#pragma once
// One point of an AI car's route, with the speed wanted on reaching it.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_Waypoint : public TarnEngine::ComponentT<Tarn_Waypoint> {
public:
    float targetSpeed = 100;  // km/h
};

}  // namespace TarnGame
