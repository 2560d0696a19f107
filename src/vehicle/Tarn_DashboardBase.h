#pragma once
// What the vehicle registry needs from the driving HUD: its display type, which the registry
// switches off while no controllable car exists. The HUD derives from it.
#include "platform/core/Component.h"

namespace TarnGame {

class Tarn_DashboardBase : public TarnEngine::Component {
public:
    enum class DisplayType { Full = 0, Customization = 1, TopButtonsOnly = 2, Off = 3 };

    DisplayType displayType = DisplayType::Full;
    void SetDisplayType(DisplayType type) { displayType = type; }
};

}  // namespace TarnGame
