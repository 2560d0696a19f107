#pragma once
// The player's stored sound choice applied to the listener: master volume "SoundVolume"
// (0..1) unless "SoundMute" is 1. Read every frame, so a change in a settings window is heard
// at once. A stored value out of range is reported once and clamped.
#include "platform/core/Component.h"

namespace TarnGame {

class StoredAudio : public TarnEngine::ComponentT<StoredAudio> {
public:
    // The listener volume for these stored values.
    static float VolumeFor(float volume, int mute);
    static void Apply();
    void Update() override { Apply(); }
};

}  // namespace TarnGame
