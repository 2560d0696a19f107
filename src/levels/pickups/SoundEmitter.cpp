/*
 * Plays indexed clips on one audio source, and builds a two-note chime in code by writing decaying
 * sine samples into a mono clip.
 */
#include "levels/pickups/SoundEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void SoundEmitter::EmitSound(const AudioData& audioData) {
    AudioSource* source = _source.Get();
    if (!source || audioData.clipIndex < 0 || audioData.clipIndex >= static_cast<int>(_clips.size())) return;
    source->Stop();
    source->clip = _clips[static_cast<size_t>(audioData.clipIndex)];
    source->volume = audioData.volume;
    source->Play();
}

std::shared_ptr<AudioClip> SoundEmitter::Chime(float baseHz) {
    constexpr int rate = 22050;    // Hz
    constexpr float note = 0.09f;  // s per note
    // 2.5 note lengths give 4961 samples, about 0.225 s: the first note gets 0.09 s and the second
    // the remaining 0.135 s to fade.
    const int n = static_cast<int>(rate * note * 2.5f);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float hz = t < note ? baseHz : baseHz * 1.5f;
        const float local = t < note ? t : t - note;
        // The second factor climbs from 0 to 1 in 2.5 ms, so neither note starts with a click. The
        // product stays within 1, so a peak of 9000 fits 16 bits.
        const float envelope = std::exp(-local * 18.0f) * std::min(1.0f, local * 400.0f);
        samples[static_cast<size_t>(i)] =
            static_cast<std::int16_t>(9000.0f * envelope * std::sin(6.2831853f * hz * t));
    }
    return AudioClip::FromSamples("Chime", rate, 1, std::move(samples));
}

}  // namespace TarnGame::Game
