#pragma once
// Sound data in memory: 16-bit PCM, interleaved, any rate, mono or stereo. Loaded from WAV
// files or synthesised at start-up. Synthesised clips are deterministic (same call, same
// samples) and the looping ones loop without a click: tones hold whole cycles and noise beds
// are cross-faded over the seam. Only mono clips are positioned in 3-D.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TarnEngine {

class AudioClip {
public:
    std::string name;
    int frequency = 22050;  // samples per second per channel
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved

    int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float length() const { return frequency > 0 ? static_cast<float>(frameCount()) / frequency : 0.0f; }
    // Largest |sample| / 32767, 0 for silence.
    float Peak() const;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples);
    // PCM 8/16/24/32-bit or 32-bit float WAV (plain or extensible). Null, logged with the
    // path and what is wrong, when the file cannot be used.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes,
                                                   const std::string& source);

    // ---- synthesised clips (22050 Hz mono) ----
    // Each call signature is synthesised once per process and the same clip is returned after
    // that (every parked car shares one horn): treat a synthesised clip as read-only.
    // A four-cylinder engine at this rpm (fires twice per revolution), a 1 s loop.
    static std::shared_ptr<AudioClip> SynthEngine(float rpm);
    static std::shared_ptr<AudioClip> SynthWind();                  // gusting noise, 2 s loop
    static std::shared_ptr<AudioClip> SynthTyreSkid();              // squealing rubber, 1 s loop
    static std::shared_ptr<AudioClip> SynthBrakeSqueal();           // high tone with vibrato, 1 s loop
    static std::shared_ptr<AudioClip> SynthCrash(int variant = 0);  // 1.2 s impact, one-shot
    static std::shared_ptr<AudioClip> SynthHorn();                  // two-tone horn, 1 s loop
    static std::shared_ptr<AudioClip> SynthUiClick();               // 40 ms tick

    // A run that can never play a sound (headless) asks for silent synthesis: the calls above
    // then return clips of the same name, rate and length holding silence, made without the
    // synthesis (a noticeable share of a headless run's start-up). Off by default.
    static void SetSilentSynthesis(bool silent);
    static bool silentSynthesis();

private:
    friend class AudioSystem;
};

}  // namespace TarnEngine
