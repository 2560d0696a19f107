#pragma once
// Low- and high-pass filters on a source's object. OpenAL's EFX filters are shelf gains at a
// fixed reference frequency (5 kHz for the low-pass, 250 Hz for the high-pass); the cut-off
// becomes that gain through a first-order response. Resonance is kept for the game's data
// but EFX has no resonance, so it does not change the sound. Without EFX they do nothing.
#include <memory>

#include "platform/core/Component.h"

namespace TarnEngine {

class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000;  // Hz
    float lowpassResonanceQ = 1;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioLowPassFilter>(*this); }
    // Gain at 5 kHz of a first-order low-pass at this cut-off, 0..1.
    static float HighFrequencyGain(float cutoffHz);
};

class AudioHighPassFilter : public Component {
public:
    float cutoffFrequency = 5000;  // Hz
    float highpassResonanceQ = 1;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioHighPassFilter>(*this); }
    // Gain at 250 Hz of a first-order high-pass at this cut-off, 0..1.
    static float LowFrequencyGain(float cutoffHz);
};

}  // namespace TarnEngine
