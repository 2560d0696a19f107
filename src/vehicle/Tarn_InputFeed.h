#pragma once
// Where the player's car takes its inputs and commands from. The input layer (or a test, or a
// scripted driver) writes `inputs` or installs a provider, and raises the command events; the
// car subscribes to them while it is enabled.
#include <functional>

#include "platform/core/Event.h"
#include "vehicle/Inputs.h"

namespace TarnGame {

class Tarn_InputFeed {
public:
    static inline Inputs inputs;
    // When set, GetInputs asks it instead of returning `inputs`.
    static inline std::function<Inputs()> provider;
    static Inputs GetInputs() { return provider ? provider() : inputs; }

    // True while a gated H-shifter drives the gear directly (Inputs::gearInput).
    static inline bool logitechHShifterUsed = false;

    static inline TarnEngine::Event<> OnStartStopEngine;
    static inline TarnEngine::Event<> OnLowBeamHeadlights;
    static inline TarnEngine::Event<> OnHighBeamHeadlights;
    static inline TarnEngine::Event<> OnIndicatorLeft;
    static inline TarnEngine::Event<> OnIndicatorRight;
    static inline TarnEngine::Event<> OnIndicatorHazard;
    static inline TarnEngine::Event<> OnGearShiftUp;
    static inline TarnEngine::Event<> OnGearShiftDown;
    static inline TarnEngine::Event<bool> OnNGear;
    static inline TarnEngine::Event<> OnTrailerDetach;
    static inline TarnEngine::Event<bool> OnSlowMotion;

    // Back to rest: zero inputs, no provider, H-shifter off (tests and scene changes).
    static void Reset() {
        inputs = Inputs{};
        provider = nullptr;
        logitechHShifterUsed = false;
    }
};

}  // namespace TarnGame
