/*
 * Passes requests between objects that hold no pointers to each other: a sender calls a Send
 * function, which raises the matching static event for its subscribers. SceneLoader listens for
 * the garage load and both level loads, and a SceneTransition that does not track loading progress
 * listens for the activation event. The events are static and outlive a scene, so a subscriber
 * whose callback captures itself has to unsubscribe before it is destroyed.
 */
#pragma once
// The static scene bus: level prompts, level and garage loads, car-switch prompts.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "flow/SceneEnum.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame::Scenes {

// A position and Euler rotation (degrees) handed with a level load.
using PositionPair = std::optional<std::pair<TarnEngine::Vec3, TarnEngine::Vec3>>;

class SceneEvents {
public:
    using Callback = std::function<void()>;

    static inline TarnEngine::Event<const std::string&, TarnEngine::Transform*, int, int, Callback,
                                    const std::string&>
        LevelPrompt;  // caption, car spawn, level index, reward, callback, level key
    static inline TarnEngine::Event<> HideLevelPrompt;
    static inline TarnEngine::Event<SceneEnum, PositionPair, LevelLoadMode, const std::string&> OnLoadLevels;
    // Names no scene, unlike OnLoadLevels: SceneLoader answers it by opening the city and
    // recording "CityLevels" as the play mode.
    static inline TarnEngine::Event<PositionPair, LevelLoadMode, const std::string&> OnLoadLevelsNew;
    // Releases a background load that is being held; SceneTransition activates it after its delay
    // and ignores the event when no load is pending.
    static inline TarnEngine::Event<> OnAllowSceneActivation;
    static inline TarnEngine::Event<> OnLoadGarage;
    static inline TarnEngine::Event<bool> OnLoadCity;
    static inline TarnEngine::Event<TarnEngine::Transform*, TarnEngine::Transform*, const std::string&,
                                    Callback>
        CarSwitchPrompt;  // car spawn, new car, caption, callback
    static inline TarnEngine::Event<> HideCarSwitchPrompt;
    static inline TarnEngine::Event<> OnChangeCarAction;

    static void SendLevelPrompt(const std::string& caption, TarnEngine::Transform* spawn, int level,
                                int reward, Callback callback, const std::string& levelKey) {
        // The callback is a by-value parameter used for the last time here, so it is moved to
        // spare a copy of the std::function.
        LevelPrompt.Raise(caption, spawn, level, reward, std::move(callback), levelKey);
    }
    static void SendHideLevelPrompt() { HideLevelPrompt.Raise(); }
    // With just a scene given, the request carries no position and the Default mode, so
    // SceneLoader leaves the stored position keys as they are.
    static void SendLoadLevels(SceneEnum scene, PositionPair position = std::nullopt,
                               LevelLoadMode mode = LevelLoadMode::Default,
                               const std::string& levelHash = "") {
        OnLoadLevels.Raise(scene, position, mode, levelHash);
    }
    static void SendLoadLevelsNew(PositionPair position = std::nullopt,
                                  LevelLoadMode mode = LevelLoadMode::Default,
                                  const std::string& levelHash = "");
    static void SendAllowSceneActivation() { OnAllowSceneActivation.Raise(); }
    static void SendLoadGarage() { OnLoadGarage.Raise(); }
    static void SendLoadCity(bool customPosition = false) { OnLoadCity.Raise(customPosition); }
    static void SendCarChange(TarnEngine::Transform* spawn, TarnEngine::Transform* newCar,
                              const std::string& caption, Callback callback) {
        CarSwitchPrompt.Raise(spawn, newCar, caption, std::move(callback));
    }
    static void SendHideCarSwitchPrompt() { HideCarSwitchPrompt.Raise(); }
    static void SendChangeCarAction() { OnChangeCarAction.Raise(); }
    static void Test();
};

}  // namespace TarnGame::Scenes
