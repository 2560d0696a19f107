/*
 * Reads the stored volume and mute flag, logs a volume outside the range and hands the limited
 * result to the audio listener.
 */
#include "vehicle/StoredAudio.h"

#include <algorithm>
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame {
using namespace TarnEngine;

float StoredAudio::VolumeFor(float volume, int mute) {
    if (mute == 1) return 0;
    if (!(volume >= 0)) return 0;  // NaN included
    return std::min(volume, 1.0f);
}

void StoredAudio::Apply() {
    // Holds the last bad value across calls, so a stored 1.5 is logged once and not on each frame,
    // while a change to 2 is logged again.
    static float reported = -1;
    const float v = PlayerPrefs::GetFloat(std::string(PrefsKeys::SoundVolume), 1.0f);
    const int mute = PlayerPrefs::GetInt(std::string(PrefsKeys::SoundMute), 0);
    if (!(v >= 0 && v <= 1) && v != reported) {
        reported = v;
        Log::Warning("stored SoundVolume " + std::to_string(v) + " is outside 0..1; it is clamped");
    }
    AudioListener::volume = VolumeFor(v, mute);
}

}  // namespace TarnGame
