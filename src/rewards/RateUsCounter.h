#pragma once
// Counts the player's visits to the "Garage" scene under "GarageVisits", up to 2, and opens the
// rate-us panel (the IPopUpAction on its object) on the second: once ever.
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"

namespace TarnGame {
class IPopUpAction;
}

namespace TarnGame::Menu {

class RateUsCounter : public TarnEngine::ComponentT<RateUsCounter> {
public:
    IPopUpAction* popUpAction = nullptr;  // null: the one on this object
    const std::string Key{PrefsKeys::GarageVisits};
    int garageVisits = 0;

    // Counts the scene that has just loaded (its start is that scene's load).
    void Start() override;
    void SceneLoaded(const std::string& sceneName);
};

}  // namespace TarnGame::Menu
