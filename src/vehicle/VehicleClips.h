#pragma once
// The clips of the vehicle sounds: assets/audio/NAME.wav when that file exists (a bad file is
// reported and the built-in sound plays), else synthesised once at first use. 22050 Hz mono.
#include <memory>
#include <string>

namespace TarnEngine {
class AudioClip;
}

namespace TarnGame {

class VehicleClips {
public:
    using Clip = std::shared_ptr<TarnEngine::AudioClip>;
    static Clip EngineLow();     // "engine_low"   engine layers: one clip each, pitched by rpm
    static Clip EngineMid();     // "engine_mid"
    static Clip EngineHigh();    // "engine_high"
    static Clip EngineIdle();    // "engine_idle"
    static Clip EngineStart();   // "engine_start"
    static Clip Wind();          // "wind"
    static Clip Brake();         // "brake"
    static Clip Reversing();     // "reversing"  beeper, 1 s loop
    static Clip GearShift();     // "gear_shift"
    static Clip Crash();         // "crash"
    static Clip Turbo();         // "turbo"
    static Clip Blowout();       // "blowout"
    static Clip NOS();           // "nos"
    static Clip ExhaustFlame();  // "exhaust_flame"
    static Clip Indicator();     // "indicator"  one tick
    static Clip Skid();          // "skid"
    static Clip Bump();          // "bump"
    static Clip Flat();          // "tyre_flat"
    static Clip Deflate();       // "tyre_deflate"
    static Clip Inflate();       // "tyre_inflate"
    static Clip UiClick();       // "ui_click"

    // Forgets the loaded clips (tests with another assets folder).
    static void Reset();
};

}  // namespace TarnGame
