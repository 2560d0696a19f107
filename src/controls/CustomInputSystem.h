#pragma once
// Stores which touch layout the simple legacy vehicle shows: on creation it writes its type to
// "LegacyControlType", which that vehicle's input reads on start (1 shows the on-screen arrows).
// It is that vehicle's input component otherwise. ("ControlType" is the player's touch layout.)
#include <string>

#include "flow/PrefsKeys.h"

#include "vehicle/legacy/InputSystem.h"

namespace TarnGame {

// There is no value 2.
enum class CustomMobileInputType { MobileSteer = 0, MobileArrows = 1, Keyboard = 3 };

class CustomInputSystem : public TarnEngine::ComponentT<CustomInputSystem, InputSystem> {
public:
    CustomMobileInputType _controllType = CustomMobileInputType::MobileSteer;
    std::string _controllTypePrefName{PrefsKeys::LegacyControlType};

    void Awake() override;
};

}  // namespace TarnGame
