/*
 * Hands out the vehicle sounds by name. Each public getter passes Get a name and a synthesis
 * function. Get answers from a shared map if it can, then tries the WAV of that name, and runs the
 * function only when neither gives a clip. Synthesis either calls a ready generator of AudioClip
 * or computes samples one by one through Make, in some cases by way of Burst. The map and the
 * noise generator are static state without a lock, so getters and Reset must not run on two
 * threads at once.
 */
#include "vehicle/VehicleClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// Built on the first call, so a getter works even while other static objects are still being
// constructed.
std::map<std::string, VehicleClips::Clip>& Cache() {
    static std::map<std::string, VehicleClips::Clip> c;
    return c;
}

// Samples of `seconds` from f(t) in −1..1.
VehicleClips::Clip Make(const std::string& name, float seconds, const std::function<float(float)>& f) {
    // The cast drops a fractional sample: 0.25 s gives 5512, not 5512.5.
    std::vector<std::int16_t> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        // Sums of several tones can pass 1: EngineStart peaks near 0.3 + 0.7 + 0.05. Unclamped,
        // larger values could overflow the 16-bit sample.
        const float v = std::clamp(f(static_cast<float>(i) / kRate), -1.0f, 1.0f);
        s[i] = static_cast<std::int16_t>(v * 32000);
    }
    return AudioClip::FromSamples(name, kRate, 1, std::move(s));
}

// Deterministic white noise in −1..1.
float Noise() {
    // The seed is fixed but the sequence is shared, so a clip's exact samples depend on which
    // noise clips were made before it. Reset does not rewind it.
    static std::mt19937 rng(7);
    static std::uniform_real_distribution<float> d(-1, 1);
    return d(rng);
}

VehicleClips::Clip Get(const std::string& name, const std::function<VehicleClips::Clip()>& synth) {
    auto& c = Cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    VehicleClips::Clip clip;
    const std::string path = Application::AssetPath("audio/" + name + ".wav");
    // With an error code a failed check reads as "no file" instead of throwing, and the synthesis
    // takes over.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) clip = AudioClip::LoadWav(path);  // logs what is wrong
    if (!clip) clip = synth();
    // The result is kept whatever its origin, so a WAV added later is not noticed until Reset.
    c[name] = clip;
    return clip;
}

// A noise burst shaped by an envelope, low-passed by `smooth` (0 none .. 0.99 dull).
VehicleClips::Clip Burst(const std::string& name, float seconds, float decay, float smooth) {
    float last = 0;
    return Make(name, seconds, [=](float t) mutable {
        // `last` carries over from sample to sample, which is why the lambda is mutable. At smooth
        // 0.95 a sample keeps 95% of the one before it.
        last = last * smooth + Noise() * (1 - smooth);
        // Heavy smoothing also averages the noise down, so above 0.5 the level is tripled; Make
        // clamps any peak beyond 1.
        return last * std::exp(-t * decay) * (smooth > 0.5f ? 3.0f : 1.0f);
    });
}
}  // namespace

using Clip = VehicleClips::Clip;

Clip VehicleClips::EngineLow() {
    return Get("engine_low", [] { return AudioClip::SynthEngine(1500); });
}
Clip VehicleClips::EngineMid() {
    return Get("engine_mid", [] { return AudioClip::SynthEngine(3000); });
}
Clip VehicleClips::EngineHigh() {
    return Get("engine_high", [] { return AudioClip::SynthEngine(4500); });
}
Clip VehicleClips::EngineIdle() {
    return Get("engine_idle", [] { return AudioClip::SynthEngine(900); });
}
Clip VehicleClips::EngineStart() {
    return Get("engine_start", [] {
        // The starter's whine, then the first firings catching.
        return Make("engine_start", 1.0f, [](float t) {
            const float crank = std::sin(kTau * 180 * t) * 0.3f * (t < 0.6f ? 1.0f : 0.0f);
            // The firing tone starts at 0.45 s while the whine runs to 0.6 s, so the two overlap
            // for 0.15 s.
            const float fire = t > 0.45f ? std::sin(kTau * 35 * t) * std::exp(-(t - 0.45f) * 3) * 0.7f : 0.0f;
            return crank + fire + Noise() * 0.05f;
        });
    });
}
Clip VehicleClips::Wind() {
    return Get("wind", [] { return AudioClip::SynthWind(); });
}
Clip VehicleClips::Brake() {
    return Get("brake", [] { return AudioClip::SynthBrakeSqueal(); });
}
Clip VehicleClips::Reversing() {
    return Get("reversing", [] {
        // The tone fills 500 whole cycles and the rest is silence, so a loop gives one beep a
        // second.
        return Make("reversing", 1.0f,
                    [](float t) { return t < 0.5f ? std::sin(kTau * 1000 * t) * 0.6f : 0.0f; });
    });
}
Clip VehicleClips::GearShift() {
    return Get("gear_shift", [] {
        return Make("gear_shift", 0.25f, [](float t) {
            return (std::sin(kTau * 90 * t) * 0.6f + Noise() * 0.3f) * std::exp(-t * 25);
        });
    });
}
Clip VehicleClips::Crash() {
    return Get("crash", [] { return AudioClip::SynthCrash(0); });
}
Clip VehicleClips::Turbo() {
    return Get("turbo",
               [] { return Make("turbo", 1.0f, [](float t) { return std::sin(kTau * 2000 * t) * 0.4f; }); });
}
Clip VehicleClips::Blowout() {
    return Get("blowout", [] { return Burst("blowout", 0.6f, 6, 0.3f); });
}
Clip VehicleClips::NOS() {
    return Get("nos", [] { return Make("nos", 1.0f, [](float) { return Noise() * 0.5f; }); });
}
Clip VehicleClips::ExhaustFlame() {
    return Get("exhaust_flame", [] { return Burst("exhaust_flame", 0.2f, 20, 0.85f); });
}
Clip VehicleClips::Indicator() {
    return Get("indicator", [] { return AudioClip::SynthUiClick(); });
}
Clip VehicleClips::Skid() {
    return Get("skid", [] { return AudioClip::SynthTyreSkid(); });
}
Clip VehicleClips::Bump() {
    return Get("bump", [] { return Burst("bump", 0.3f, 15, 0.95f); });
}
Clip VehicleClips::Flat() {
    return Get("tyre_flat", [] {
        // A flat tyre flapping: a thump about eight times a second.
        return Make("tyre_flat", 1.0f, [](float t) {
            // The phase restarts every 0.125 s, after 7.5 cycles of the 60 Hz tone. The sine is at
            // zero there, so the envelope's jump back to full makes no click.
            const float phase = std::fmod(t * 8, 1.0f);
            return std::sin(kTau * 60 * t) * std::exp(-phase * 12) * 0.7f;
        });
    });
}
Clip VehicleClips::Deflate() {
    return Get("tyre_deflate", [] { return Burst("tyre_deflate", 1.2f, 2, 0.2f); });
}
Clip VehicleClips::Inflate() {
    return Get("tyre_inflate", [] {
        // The hiss fades in over the first 0.25 s, then holds its level.
        return Make("tyre_inflate", 0.8f, [](float t) { return Noise() * 0.3f * std::min(1.0f, t * 4); });
    });
}
Clip VehicleClips::UiClick() {
    return Get("ui_click", [] { return AudioClip::SynthUiClick(); });
}

// Clips already handed out live on through their shared pointers; the next getter call loads or
// synthesises afresh.
void VehicleClips::Reset() {
    Cache().clear();
}

}  // namespace TarnGame
