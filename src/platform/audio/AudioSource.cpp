/*
 * Tracks what each source is playing and passes every change on to the audio system when one
 * exists. Play, Stop, Pause and SetTime update the source's own fields first, then forward the
 * change. Advance moves the clock and ends finished clips, so without calls to it a source would
 * stay at the same time. A shared registry lists every living source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"

namespace TarnEngine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

// Settings are copied by hand: a new field must be added here, or Clone leaves it at its default.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      outputAudioMixerGroup(o.outputAudioMixerGroup),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      ignoreListenerPause(o.ignoreListenerPause),
      ignoreListenerVolume(o.ignoreListenerVolume),
      volume(o.volume),
      pitch(o.pitch),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      rolloffMode(o.rolloffMode),
      dopplerLevel(o.dopplerLevel) {
    Registry().push_back(this);  // a copy starts silent, with no voice of its own
}

AudioSource::~AudioSource() {
    if (AudioSystem* s = AudioSystem::Instance()) s->ReleaseVoices(*this);
    std::erase(Registry(), this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

// Restarts from zero even when already playing. With no clip the source counts as playing until
// the next Advance.
void AudioSource::Play() {
    _playing = true;
    _paused = false;
    _time = 0;
    _playingClip = clip.get();
    if (AudioSystem* s = AudioSystem::Instance()) s->StartVoice(*this);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    // Comes before the clear because the one-shot entries hold their voice ids.
    if (AudioSystem* s = AudioSystem::Instance()) s->ReleaseVoices(*this);
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (!_playing) return;
    _paused = true;
    if (AudioSystem* s = AudioSystem::Instance()) s->PauseVoice(*this, true);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    if (AudioSystem* s = AudioSystem::Instance()) s->PauseVoice(*this, false);
}

void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length() : 0.0f;
    _time = std::clamp(seconds, 0.0f, len);
    if (AudioSystem* s = AudioSystem::Instance()) s->SeekVoice(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || oneShot->frameCount() == 0) return;
    // Remaining time is in clip seconds, which Advance uses up at the pitch rate: a 2 s clip at
    // pitch 2 lasts 1 s.
    _oneShots.push_back({oneShot, std::max(0.0f, volumeScale), oneShot->length(), 0});
    if (AudioSystem* s = AudioSystem::Instance()) s->StartOneShot(*this, _oneShots.back());
}

float AudioSource::EffectiveVolume() const {
    if (mute || pitch <= 0) return 0;
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (outputAudioMixerGroup) v *= outputAudioMixerGroup->EffectiveVolume();
    if (!ignoreListenerVolume) v *= std::clamp(AudioListener::volume, 0.0f, 1.0f);
    return v;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float dt) {
    const float rate = std::max(0.0f, pitch);
    // Compares addresses only, so setting the clip to null stops the source too.
    if (_playing && clip.get() != _playingClip) {
        _playing = _paused = false;  // assigning another clip stops the source
        _time = 0;
    }
    if (_playing && !_paused) {
        const float len = clip ? clip->length() : 0.0f;
        _time += dt * rate;
        if (len <= 0) {
            _playing = false;  // nothing to play
            _time = 0;
        } else if (loop) {
            // With a 1 s loop at 0.9 s, a 0.25 s step at pitch 2 reaches 1.4 and wraps to 0.4. The
            // length test above keeps the divisor from being zero.
            _time = std::fmod(_time, len);
        } else if (_time >= len) {
            _playing = false;
            _time = 0;
        }
    }
    // One-shots count down whether the main clip plays, is paused or has ended.
    for (OneShot& o : _oneShots) o.remaining -= dt * rate;
}

}  // namespace TarnEngine
