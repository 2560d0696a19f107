#pragma once
// A sound emitter on an object. Its play state (playing, paused, time) is tracked here in any
// case, so the game behaves the same with no sound device; with one, the audio system gives
// it an OpenAL voice that follows the object every frame.
//
// 2-D or 3-D: spatialBlend below 0.5 plays flat (no position, no distance fading), otherwise
// positioned with minDistance (full volume inside), maxDistance (no further fading beyond)
// and the rolloff curve. Time advances in real seconds times the pitch; pitch 0 holds still
// and is silent.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool loop = false;
    bool playOnAwake = true;  // plays whenever the component becomes enabled
    bool mute = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback speed factor, >= 0
    float spatialBlend = 0;   // 0 flat 2-D .. 1 fully 3-D
    float minDistance = 1;    // metres
    float maxDistance = 500;  // metres
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1;  // 0 no doppler shift, 1 physical

    void Play();
    void Stop();  // also ends the one-shots
    void Pause();
    void UnPause();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _playing && _paused; }
    float time() const { return _time; }  // seconds into the clip
    void SetTime(float seconds);
    // Plays the clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    int playingOneShots() const { return static_cast<int>(_oneShots.size()); }

    // volume x mixer-group chain x listener volume; 0 when muted or pitch is 0.
    float EffectiveVolume() const;
    // The OpenAL source of the main clip, 0 when none (no device, or not playing).
    unsigned voice() const { return _voice; }
    bool Is3D() const { return spatialBlend >= 0.5f; }

    void OnEnable() override;
    void OnDisable() override;

    // Every source alive, for the audio system.
    static const std::vector<AudioSource*>& All();

private:
    friend class AudioSystem;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float remaining = 0;  // seconds
        unsigned voice = 0;
    };
    // Advances the tracked state by real seconds (the audio system calls this).
    void Advance(float dt);

    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    std::vector<OneShot> _oneShots;
    unsigned _voice = 0;                      // OpenAL source, 0 when none
    unsigned _filter = 0;                     // OpenAL EFX filter, 0 when none
    const AudioClip* _playingClip = nullptr;  // the clip Play() started; a new clip stops it
    Vec3 _lastPosition{0, 0, 0};
    bool _hasLastPosition = false;
};

}  // namespace TarnEngine
