#pragma once
// Stores which touch layout the simple legacy vehicle shows: on creation it writes its type to
// "ControlType", which that vehicle's input reads on start (1 shows the on-screen arrows).
// It is that vehicle's input component otherwise.
#include <string>

#include "vehicle/legacy/InputSystem.h"

namespace TarnGame {

// There is no value 2.
enum class CustomMobileInputType { MobileSteer = 0, MobileArrows = 1, Keyboard = 3 };

class CustomInputSystem : public TarnEngine::ComponentT<CustomInputSystem, InputSystem> {
public:
    CustomMobileInputType _controllType = CustomMobileInputType::MobileSteer;
    std::string _controllTypePrefName = "ControlType";

    void Awake() override;
};

}  // namespace TarnGame
