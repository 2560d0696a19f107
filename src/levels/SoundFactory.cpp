/*
 * Plays one-shot sounds on sources that move between two lists, available and active. PlayAudio
 * takes or adds a source, marks it active, plays it and starts a routine that hands it back after
 * the clip's length. A source belongs in one list at a time, so each move removes it from one
 * before adding it to the other.
 */
#include "levels/SoundFactory.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
// Also drops dead references; with a null s it does only that.
void Remove(std::vector<Ref<AudioSource>>& list, AudioSource* s) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [s](const Ref<AudioSource>& r) { return !r || r.Get() == s; }),
               list.end());
}
}  // namespace

void SoundFactory::Awake() {
    // An instance that fails to register collects no sources.
    if (!RegisterSingleton()) return;
    for (AudioSource* s : gameObject()->GetComponents<AudioSource>()) _availableAudioSources.push_back(s);
}

void SoundFactory::PlayAudio(const std::shared_ptr<AudioClip>& clip, bool isFinish) {
    if (!clip) {
        Log::Warning("SoundFactory: no clip to play");
        return;
    }
    Remove(_availableAudioSources, nullptr);  // drop sources destroyed meanwhile
    AudioSource* source = nullptr;
    if (!_availableAudioSources.empty()) {
        source = _availableAudioSources.front().Get();
    } else {
        source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 0;
        // Listed as available first, so that ActivateSource below moves it just like a pooled one.
        _availableAudioSources.push_back(source);
    }
    source->outputAudioMixerGroup = isFinish ? _finishMixer : _defaultMixer;
    source->clip = clip;
    ActivateSource(source);
    source->Play();
    StartRoutine(ReturnAfter(source, clip->length()));
}

Routine SoundFactory::ReturnAfter(Ref<AudioSource> source, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // Checked after the wait, because the source may have been destroyed meanwhile.
    if (AudioSource* s = source.Get()) DeactivateSource(s);
}

void SoundFactory::ActivateSource(AudioSource* source) {
    Remove(_availableAudioSources, source);
    _activeAudioSources.push_back(source);
}

void SoundFactory::DeactivateSource(AudioSource* source) {
    Remove(_activeAudioSources, source);
    _availableAudioSources.push_back(source);
    source->clip = nullptr;
    source->Stop();
}

}  // namespace TarnGame::Game
