#pragma once
// The process-wide game state (which mode the player is in), kept across scene loads.
#include "flow/SceneEnum.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnGame {

class StateManagementHelper : public TarnEngine::PersistentSingleton<StateManagementHelper> {
public:
    static StateManagementHelper* instance() { return Instance(); }
    GameStates gameState = GameStates::InitializerScreen;

    void Awake() override { RegisterSingleton(); }
    void SetState(GameStates state) { gameState = state; }
    GameStates GetGameState() const { return gameState; }
};

// On a scene's level objects: the state in which they are meant to run; its setters are bound
// to scene buttons.
class StateSetter : public TarnEngine::ComponentT<StateSetter> {
public:
    GameStates sceneState = GameStates::Career;

    void SetCareerState() { Set(GameStates::Career); }
    void SetFreeModeState() { Set(GameStates::Freemode); }
    void SetMainMenuState() { Set(GameStates::MainMenu); }
    void SetParkingState() { Set(GameStates::Parking); }

private:
    static void Set(GameStates s) {
        if (auto* h = StateManagementHelper::instance()) h->SetState(s);
    }
};

}  // namespace TarnGame
