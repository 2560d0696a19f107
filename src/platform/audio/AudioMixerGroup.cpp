/*
 * Works out a group's gain by walking its parent links on each call, so a volume or mute changed
 * higher up counts at the next query. Children own their parents, which hold no links back.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace TarnEngine {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Create(std::string name,
                                                         std::shared_ptr<AudioMixerGroup> parent) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->name = std::move(name);
    g->_parent = std::move(parent);
    return g;
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1;
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 64; g = g->_parent.get(), ++depth) {
        if (g->mute) return 0;
        v *= std::clamp(g->volume, 0.0f, 1.0f);
    }
    return v;
}

void AudioMixerGroup::SetVolumeDecibels(float db) {
    // -20 dB gives 0.1; +6 dB would give about 2 and is held at 1.
    volume = db <= -80.0f ? 0.0f : std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

// Members initialise in declaration order, so master and sfx must stay declared before the groups
// that take them as parents.
AudioMixer::AudioMixer()
    : master(AudioMixerGroup::Create("Master")),
      music(AudioMixerGroup::Create("Music", master)),
      sfx(AudioMixerGroup::Create("SFX", master)),
      vehicles(AudioMixerGroup::Create("Vehicles", sfx)),
      ui(AudioMixerGroup::Create("UI", master)) {}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& n) const {
    for (const auto& g : {master, music, sfx, vehicles, ui})
        if (g->name == n) return g;
    return nullptr;
}

}  // namespace TarnEngine
