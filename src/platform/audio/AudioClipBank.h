#pragma once
// The game's sounds, made once at start-up: synthesised clips under fixed names, each of which
// a WAV file may replace. Engine loops exist at several rpm; EngineLayer picks the nearest one
// and the pitch that brings it to the asked rpm.
//
// Names: "Engine 1000" ... "Engine 7000" (see engineRpms), "Wind", "Tyre Skid",
// "Brake Squeal", "Crash 0" ... "Crash 2", "Horn", "UI Click".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace TarnEngine {

class AudioClipBank {
public:
    // Synthesises every clip (about a tenth of a second of CPU).
    AudioClipBank();

    // The process-wide bank, built on first use (the audio system builds it at start-up); under
    // AudioClip's silent synthesis a bank of silent clips of the same names and lengths.
    static AudioClipBank& Shared();

    // The clip by name, or null with an error naming it (once per name).
    std::shared_ptr<AudioClip> Get(const std::string& name) const;
    bool Has(const std::string& name) const { return _clips.count(name) > 0; }
    std::vector<std::string> Names() const;

    // Replaces a clip with a WAV file's contents. False, with the clip kept and the reason
    // logged (file and name), when the file cannot be used.
    bool LoadWav(const std::string& name, const std::string& path);
    void Set(const std::string& name, std::shared_ptr<AudioClip> clip);

    // The rpm the engine loops were made at, ascending.
    static const std::vector<float>& engineRpms();
    struct Layer {
        std::shared_ptr<AudioClip> clip;
        float pitch = 1;  // playback speed that turns the loop's rpm into the asked one
    };
    // The engine loop nearest to rpm (in pitch ratio), with the pitch to play it at.
    Layer EngineLayer(float rpm) const;

private:
    std::map<std::string, std::shared_ptr<AudioClip>> _clips;
};

}  // namespace TarnEngine
