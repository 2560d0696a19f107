/*
 * Keeps enabled listeners in a shared list in order of enabling, so disabling the newest hands
 * hearing back to the one before.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace TarnEngine {

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

AudioListener::AudioListener() = default;
AudioListener::~AudioListener() {
    std::erase(Enabled(), this);
}

AudioListener* AudioListener::Current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void AudioListener::OnEnable() {
    // Leaves one entry per listener and moves it to the back.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace TarnEngine
