/*
 * Declares the component that holds the scene's five asset groups and the events for them; Awake
 * does the choosing and selectedGroup reports the result.
 */
#pragma once
// Picks which asset group of the city scene is live from the stored play mode.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Game {

class ModeSetter : public TarnEngine::ComponentT<ModeSetter> {
public:
    // A group may be left null; Awake then skips it.
    TarnEngine::GameObject* _CityAssets = nullptr;
    TarnEngine::GameObject* _ParkingAssets = nullptr;
    TarnEngine::GameObject* _StuntAssets = nullptr;
    TarnEngine::GameObject* _RampAssets = nullptr;
    TarnEngine::GameObject* _levelsAssets = nullptr;
    TarnEngine::AuthoredEvent<> _CityLoaded, _StuntLoaded, _ParkingLoaded, _RampLoaded, _levelsLoaded;
    std::string _modePrefName = "CurrentScene";
    std::string _defaultMode = "Levels";

    void Awake() override;
    // Reads 0 until Awake has run, the same value as the city group.
    int selectedGroup() const { return _selected; }

private:
    std::vector<TarnEngine::GameObject*> _allAssets;
    int _selected = 0;
};

}  // namespace TarnGame::Game
