#pragma once
// Mount point of the wheel view among a car's children (low, beside a wheel).
#include "platform/core/Component.h"

namespace TarnGame {

class WheelCamera : public TarnEngine::Component {};

}  // namespace TarnGame
