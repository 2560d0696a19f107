#pragma once
// The driving-input layer: turns the player's devices (through the shipped action map,
// assets/input/driving.json) or the touch controls into the shared Inputs record, and
// raises one static event per discrete command. Nothing is read or raised before the first
// GetInputs, which loads the map, enables its three maps and attaches the command handlers.
// The command events the car listens to are the car's own input feed events, so a car works
// the same with this layer, a test or a scripted driver behind it.
#include <memory>
#include <string>

#include "controls/InputActions.h"
#include "platform/core/Event.h"
#include "vehicle/Inputs.h"
#include "vehicle/Tarn_InputFeed.h"

namespace TarnGame {

class InputManager {
public:
    static inline Inputs inputs;
    // Written every frame by the touch controls; copied when they drive the car.
    static inline Inputs mobileInputs;
    static inline bool gyroUsed = false;
    static inline bool& logitechHShifterUsed = Tarn_InputFeed::logitechHShifterUsed;
    static inline int logitechGear = -2;
    // The action maps, created (enabled, with the command handlers attached) on the first
    // GetInputs; null before it and after Reset.
    static inline std::unique_ptr<InputActions> inputActions;

    // The shipped map file, relative to the assets folder.
    static constexpr const char* kActionsFile = InputActions::kActionsFile;

    static inline auto& OnStartStopEngine = Tarn_InputFeed::OnStartStopEngine;
    static inline auto& OnLowBeamHeadlights = Tarn_InputFeed::OnLowBeamHeadlights;
    static inline auto& OnHighBeamHeadlights = Tarn_InputFeed::OnHighBeamHeadlights;
    static inline TarnEngine::Event<> OnChangeCamera;
    static inline auto& OnIndicatorLeft = Tarn_InputFeed::OnIndicatorLeft;
    static inline auto& OnIndicatorRight = Tarn_InputFeed::OnIndicatorRight;
    static inline auto& OnIndicatorHazard = Tarn_InputFeed::OnIndicatorHazard;
    static inline auto& OnGearShiftUp = Tarn_InputFeed::OnGearShiftUp;
    static inline auto& OnGearShiftDown = Tarn_InputFeed::OnGearShiftDown;
    static inline auto& OnNGear = Tarn_InputFeed::OnNGear;
    static inline auto& OnSlowMotion = Tarn_InputFeed::OnSlowMotion;
    static inline TarnEngine::Event<> OnRecord;
    static inline TarnEngine::Event<> OnReplay;
    static inline TarnEngine::Event<bool> OnLookBack;
    static inline auto& OnTrailerDetach = Tarn_InputFeed::OnTrailerDetach;

    // Refreshes and returns the shared record (the same object every call).
    static const Inputs& GetInputs();
    // Makes the player's car read this layer through its input feed.
    static void FeedPlayerCar();
    // Drops the maps and handlers and zeroes the records (scene changes, tests).
    static void Reset();
    // The action names the game reads, "Map/Action".
    static const char* const* ActionNames(int* count);

private:
    static void Create();
};

}  // namespace TarnGame
