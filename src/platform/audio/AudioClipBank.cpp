/*
 * Builds a table of clips by name and serves sounds from it. The constructor fills the table,
 * LoadWav and Set swap entries afterwards, and Get and EngineLayer read whatever is there at the
 * time. Engine loops go through the same table, so a replaced engine clip is still picked by the
 * rpm in its name.
 */
#include "platform/audio/AudioClipBank.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"

namespace TarnEngine {

namespace {
// Constructor and EngineLayer must form the same key, so both use this; the fraction is cut off.
std::string EngineName(float rpm) {
    return "Engine " + std::to_string(static_cast<int>(rpm));
}
}  // namespace

const std::vector<float>& AudioClipBank::engineRpms() {
    static const std::vector<float> rpms = {1000, 2000, 3000, 4500, 6000, 7000};
    return rpms;
}

AudioClipBank::AudioClipBank() {
    for (float rpm : engineRpms()) _clips[EngineName(rpm)] = AudioClip::SynthEngine(rpm);
    _clips["Wind"] = AudioClip::SynthWind();
    _clips["Tyre Skid"] = AudioClip::SynthTyreSkid();
    _clips["Brake Squeal"] = AudioClip::SynthBrakeSqueal();
    for (int v = 0; v < 3; ++v) _clips["Crash " + std::to_string(v)] = AudioClip::SynthCrash(v);
    _clips["Horn"] = AudioClip::SynthHorn();
    _clips["UI Click"] = AudioClip::SynthUiClick();
}

// The mode is read on every call, and clips replaced in one bank do not show in the other.
AudioClipBank& AudioClipBank::Shared() {
    // A bank per synthesis mode: a silent bank never stands in for the audible one.
    if (AudioClip::silentSynthesis()) {
        static AudioClipBank silent;
        return silent;
    }
    static AudioClipBank bank;
    return bank;
}

std::shared_ptr<AudioClip> AudioClipBank::Get(const std::string& name) const {
    auto it = _clips.find(name);
    if (it != _clips.end()) return it->second;
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("AudioClipBank: no clip named '" + name + "'");
    return nullptr;
}

std::vector<std::string> AudioClipBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips) names.push_back(name);
    return names;
}

bool AudioClipBank::LoadWav(const std::string& name, const std::string& path) {
    auto clip = AudioClip::LoadWav(path);  // logs the path and what is wrong
    if (!clip) {
        Log::Warning("AudioClipBank: '" + name + "' keeps its built-in sound");
        return false;
    }
    clip->name = name;
    Set(name, std::move(clip));
    return true;
}

void AudioClipBank::Set(const std::string& name, std::shared_ptr<AudioClip> clip) {
    if (!clip) {
        Log::Error("AudioClipBank: an empty clip for '" + name + "' was ignored");
        return;
    }
    // Adds the name if it is new. Holders of the old clip keep it alive through their own
    // pointers.
    _clips[name] = std::move(clip);
}

AudioClipBank::Layer AudioClipBank::EngineLayer(float rpm) const {
    // Keeps the logarithm finite for a stopped engine: 0 rpm becomes 1 and plays the 1000 loop at
    // pitch 0.001.
    rpm = std::max(rpm, 1.0f);
    const auto& rpms = engineRpms();
    // Nearest in log space: pitching a loop up by 2x sounds as far off as down by 2x.
    float best = rpms.front();
    // At 2480 rpm, 2000 is closer by subtraction, but the ratios are 1.24 and 1.21, so 3000 wins
    // with pitch about 0.83. A tie keeps the lower loop.
    for (float r : rpms)
        if (std::fabs(std::log(rpm / r)) < std::fabs(std::log(rpm / best))) best = r;
    return {Get(EngineName(best)), rpm / best};
}

}  // namespace TarnEngine
