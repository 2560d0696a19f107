#pragma once
// Mixer groups form a tree (Master -> Music, SFX, UI ...); a source routed to a group plays at
// its own volume times every volume up the tree. Volumes are linear gains, 0..1.
#include <memory>
#include <string>
#include <vector>

namespace TarnEngine {

class AudioMixerGroup {
public:
    std::string name;
    float volume = 1;
    bool mute = false;

    static std::shared_ptr<AudioMixerGroup> Create(std::string name,
                                                   std::shared_ptr<AudioMixerGroup> parent = nullptr);

    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
    // Product of the volumes from this group to the root; 0 when any of them is muted.
    float EffectiveVolume() const;
    // Sets the volume from decibels (0 dB = 1, -80 dB and below = silent).
    void SetVolumeDecibels(float db);

private:
    std::shared_ptr<AudioMixerGroup> _parent;
};

// The game's default tree: Master with Music, SFX (Vehicles under it) and UI.
class AudioMixer {
public:
    AudioMixer();
    // The game's one mixer; settings set its group volumes, sources route into its groups.
    static AudioMixer& Main();
    std::shared_ptr<AudioMixerGroup> master, music, sfx, vehicles, ui;
    // A group of this tree by name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
};

}  // namespace TarnEngine
