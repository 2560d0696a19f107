/*
 * Mirrors the tracked state of the audio sources onto OpenAL voices: one for a source's main clip
 * and one for each one-shot that got a voice. The start, pause and seek calls act at once, and
 * Render then compares state and voices every frame and corrects what differs. Voice and filter
 * ids live in the source, while clip buffers and the voice count live here. An id of 0 means no
 * voice, and a null _device turns the OpenAL work off while the clocks still advance.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>

#include "platform/audio/AudioClipBank.h"
#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace TarnEngine {

namespace {
AudioSystem* g_instance = nullptr;

// EFX entry points are looked up at run time by Open. They may be null, so calls through them
// depend on _efx.
LPALGENFILTERS pGenFilters = nullptr;
LPALDELETEFILTERS pDeleteFilters = nullptr;
LPALFILTERI pFilteri = nullptr;
LPALFILTERF pFilterf = nullptr;

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Left-handed world (z forward) to OpenAL's right-handed space.
void ToAl(const Vec3& v, ALfloat out[3]) {
    // Positions, velocities and directions all pass through here so that they agree on handedness:
    // (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(bool enabled) {
    std::unique_ptr<AudioSystem> s(new AudioSystem());
    if (g_instance) Log::Warning("AudioSystem: a second audio system replaces the first");
    // Non-owning: the caller holds the only owning pointer, and the destructor clears this one.
    g_instance = s.get();
    if (enabled && !Application::headless()) s->Open();
    AudioClipBank::Shared();  // the synthesised clips are made at start-up, not mid-game
    return s;
}

AudioSystem::~AudioSystem() {
    Shutdown();
    // A system that was already replaced must not unregister its successor.
    if (g_instance == this) g_instance = nullptr;
}

AudioSystem* AudioSystem::Instance() {
    return g_instance;
}

bool AudioSystem::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("AudioSystem: no sound output device; the game plays silently");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context has to go before its device can be closed. The members are still unset here,
        // so a failed start leaves the system in its silent state.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("AudioSystem: cannot start the sound device; the game plays silently");
        return false;
    }
    _device = device;
    _context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    _deviceName = name ? name : "default";
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        // alGetProcAddress needs the context made current above. Filters count as available only
        // if all four functions were found, so ApplyFilters need not test them one by one.
        pGenFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        pDeleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        pFilteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        pFilterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        _efx = pGenFilters && pDeleteFilters && pFilteri && pFilterf;
    }
    _perSourceDistanceModel = alIsExtensionPresent("AL_EXT_source_distance_model");
    // Without this switch OpenAL ignores the per-source model that Configure sets and uses the
    // global one below for every voice.
    if (_perSourceDistanceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);  // m/s
    Log::Info("AudioSystem: sound output on " + _deviceName + (_efx ? " (filters on)" : " (no filters)"));
    return true;
}

void AudioSystem::Shutdown() {
    // Voices go first: OpenAL refuses to delete a buffer still attached to a source, and
    // ReleaseVoices needs _device and _efx still set to free anything. Clearing both at the end
    // makes a second call do no OpenAL work.
    for (AudioSource* s : AudioSource::All()) ReleaseVoices(*s);
    if (_device) {
        for (auto& [clip, b] : _buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(_context));
        alcCloseDevice(Dev(_device));
    }
    _buffers.clear();
    _device = _context = nullptr;
    _efx = false;
}

unsigned AudioSystem::NewVoice() {
    ALuint id = 0;
    // Clears any earlier error, so that the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this sound is skipped
    ++_voices;
    return id;
}

// Takes the id by reference and zeroes it on every path, so the owner cannot keep a stale one.
// With no device there is nothing left to delete and only the id is dropped.
void AudioSystem::FreeVoice(unsigned& voice) {
    if (!voice || !_device) {
        voice = 0;
        return;
    }
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
    --_voices;
    voice = 0;
}

unsigned AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // The map is keyed by raw address, which a new clip can reuse after an old one is destroyed.
    // The weak pointer tells the two apart without keeping the clip alive.
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.id;
        alDeleteBuffers(1, &it->second.id);  // an old clip at the same address
        _buffers.erase(it);
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    // The size is in bytes: 1000 samples of 16 bits give 2000. Both channels of a stereo clip
    // count towards the samples.
    alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->frequency);
    _buffers[clip.get()] = {clip, id};
    return id;
}

void AudioSystem::Configure(AudioSource& s, unsigned voice, float gainScale, float dt) {
    alSourcef(voice, AL_GAIN, s.EffectiveVolume() * gainScale);
    alSourcef(voice, AL_PITCH, std::max(0.01f, s.pitch));  // OpenAL rejects 0; the gain is 0 then
    if (!s.Is3D() || !s.gameObject()) {
        // For a source that is not 3-D, the voice sits at the listener's own position with no
        // rolloff, so neither movement nor distance changes its loudness.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice, AL_POSITION, 0, 0, 0);
        alSource3f(voice, AL_VELOCITY, 0, 0, 0);
        alSourcef(voice, AL_ROLLOFF_FACTOR, 0);
        return;
    }
    const Vec3 pos = s.transform()->position();
    Vec3 vel(0, 0, 0);
    // Velocity is the movement since the last Render. A move of 0.5 m in 0.02 s gives 25 m/s, or
    // 12.5 with a dopplerLevel of 0.5. It stays zero without a previous position or when dt is 0,
    // as when a voice is just starting.
    if (dt > 0 && s._hasLastPosition) vel = (pos - s._lastPosition) / dt * std::max(0.0f, s.dopplerLevel);
    ALfloat p[3], v[3];
    ToAl(pos, p);
    ToAl(vel, v);
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(voice, AL_POSITION, p);
    alSourcefv(voice, AL_VELOCITY, v);
    // Keeps the reference distance above zero and the maximum no smaller than minDistance: with
    // minDistance 5 and maxDistance 3, both become 5. Under the inverse model a minDistance of 2
    // gives a gain of 2 / 8 = 0.25 at 8 m.
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.001f, s.minDistance));
    alSourcef(voice, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
    // Set again on each call because the voice may have had rolloff 0 while its source was not
    // 3-D.
    alSourcef(voice, AL_ROLLOFF_FACTOR, 1);
    if (_perSourceDistanceModel)
        alSourcei(voice, AL_DISTANCE_MODEL,
                  s.rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                            : AL_INVERSE_DISTANCE_CLAMPED);
}

void AudioSystem::ApplyFilters(AudioSource& s) {
    if (!_efx || !s.gameObject()) return;
    auto* low = s.gameObject()->GetComponent<AudioLowPassFilter>();
    auto* high = s.gameObject()->GetComponent<AudioHighPassFilter>();
    if (low && !low->enabled()) low = nullptr;
    if (high && !high->enabled()) high = nullptr;
    // Goes on when a filter object remains from earlier, even if no component wants it now, so
    // that it can be deleted and detached below.
    if (!low && !high && !s._filter) return;
    if (!low && !high) {
        pDeleteFilters(1, &s._filter);
        s._filter = 0;
    } else {
        if (!s._filter) pGenFilters(1, &s._filter);
        // A voice takes a single direct filter, so low-pass and high-pass together become one
        // band-pass carrying both gains.
        if (low && high) {
            pFilteri(s._filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
            pFilterf(s._filter, AL_BANDPASS_GAIN, 1);
            pFilterf(s._filter, AL_BANDPASS_GAINHF,
                     AudioLowPassFilter::HighFrequencyGain(low->cutoffFrequency));
            pFilterf(s._filter, AL_BANDPASS_GAINLF,
                     AudioHighPassFilter::LowFrequencyGain(high->cutoffFrequency));
        } else if (low) {
            pFilteri(s._filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            pFilterf(s._filter, AL_LOWPASS_GAIN, 1);
            pFilterf(s._filter, AL_LOWPASS_GAINHF,
                     AudioLowPassFilter::HighFrequencyGain(low->cutoffFrequency));
        } else {
            pFilteri(s._filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
            pFilterf(s._filter, AL_HIGHPASS_GAIN, 1);
            pFilterf(s._filter, AL_HIGHPASS_GAINLF,
                     AudioHighPassFilter::LowFrequencyGain(high->cutoffFrequency));
        }
    }
    // A voice copies the filter when it is attached: attach again after every change.
    const ALint f = static_cast<ALint>(s._filter);
    // When the filter was just deleted, f is 0, the null filter, and attaching it makes the voice
    // unfiltered again.
    if (s._voice) alSourcei(s._voice, AL_DIRECT_FILTER, f);
    for (auto& o : s._oneShots)
        if (o.voice) alSourcei(o.voice, AL_DIRECT_FILTER, f);
}

void AudioSystem::PlaceListener(float dt) {
    AudioListener* l = AudioListener::Current();
    if (!_device || !l || !l->gameObject()) return;
    const Transform* t = l->transform();
    const Vec3 pos = t->position();
    Vec3 vel(0, 0, 0);
    // The first placement has no earlier position; using the zero default would produce a false
    // Doppler jump.
    if (dt > 0 && _listenerHasLast) vel = (pos - _listenerLast) / dt;
    _listenerLast = pos;
    _listenerHasLast = true;
    ALfloat p[3], v[3], f[3], u[3];
    ToAl(pos, p);
    ToAl(vel, v);
    ToAl(t->forward(), f);
    ToAl(t->up(), u);
    // OpenAL expects the forward vector first, then up.
    const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_VELOCITY, v);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1);
}

void AudioSystem::StartVoice(AudioSource& s) {
    if (!_device) return;
    // Frees the previous voice first, so a restart never holds two. If no voice can be had, _voice
    // stays 0 and Render tries again on later frames while the source is playing.
    FreeVoice(s._voice);
    if (!s.clip || s.clip->frameCount() == 0) return;
    s._voice = NewVoice();
    if (!s._voice) return;
    alSourcei(s._voice, AL_BUFFER, static_cast<ALint>(BufferFor(s.clip)));
    alSourcei(s._voice, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    Configure(s, s._voice, 1, 0);
    // Starts at the tracked time, so a sound whose voice comes late joins where it should be by
    // now, not at its beginning.
    alSourcef(s._voice, AL_SEC_OFFSET, s._time);
    ApplyFilters(s);
    alSourcePlay(s._voice);
}

void AudioSystem::PauseVoice(AudioSource& s, bool paused) {
    if (!_device) return;
    auto apply = [&](unsigned v) {
        if (v) paused ? alSourcePause(v) : alSourcePlay(v);
    };
    apply(s._voice);
    for (auto& o : s._oneShots) apply(o.voice);
}

void AudioSystem::SeekVoice(AudioSource& s) {
    // The target is read from s._time, so the caller must update that first.
    if (_device && s._voice) alSourcef(s._voice, AL_SEC_OFFSET, s._time);
}

void AudioSystem::StartOneShot(AudioSource& s, AudioSource::OneShot& shot) {
    if (!_device) return;
    shot.voice = NewVoice();
    if (!shot.voice) return;
    alSourcei(shot.voice, AL_BUFFER, static_cast<ALint>(BufferFor(shot.clip)));
    alSourcei(shot.voice, AL_LOOPING, AL_FALSE);
    Configure(s, shot.voice, shot.volumeScale, 0);
    // Only attaches a filter that already exists; creating or updating one is left to ApplyFilters
    // in the next Render.
    if (s._filter) alSourcei(shot.voice, AL_DIRECT_FILTER, static_cast<ALint>(s._filter));
    alSourcePlay(shot.voice);
}

void AudioSystem::ReleaseVoices(AudioSource& s) {
    FreeVoice(s._voice);
    for (auto& o : s._oneShots) FreeVoice(o.voice);
    if (s._filter && _efx) pDeleteFilters(1, &s._filter);
    s._filter = 0;
}

void AudioSystem::Render() {
    const float dt = Time::unscaledDeltaTime();
    PlaceListener(dt);
    // Iterates over a copy, so changes to the list itself during the loop do not invalidate the
    // iteration.
    const std::vector<AudioSource*> sources = AudioSource::All();
    for (AudioSource* s : sources) {
        const bool held = AudioListener::pause && !s->ignoreListenerPause;
        if (!held) s->Advance(dt);
        for (auto& o : s->_oneShots)
            if (o.remaining <= 0) FreeVoice(o.voice);
        std::erase_if(s->_oneShots, [](const AudioSource::OneShot& o) { return o.remaining <= 0; });
        // Everything above also runs in silence, which keeps play state and one-shot lifetimes
        // correct without a device.
        if (!_device) continue;
        if (s->_playing && !s->_voice) StartVoice(*s);  // played before the device was there
        if (!s->_playing && s->_voice) FreeVoice(s->_voice);
        if (s->_voice) Configure(*s, s->_voice, 1, dt);
        for (auto& o : s->_oneShots)
            if (o.voice) Configure(*s, o.voice, o.volumeScale, dt);
        const bool hold = held || s->_paused;
        auto follow = [&](unsigned v) {
            if (!v) return;
            ALint state = 0;
            alGetSourcei(v, AL_SOURCE_STATE, &state);
            // Only playing voices are paused and only paused ones resumed. A voice that has run to
            // its end is in the stopped state and is left alone, so it does not start over.
            if (hold && state == AL_PLAYING) alSourcePause(v);
            if (!hold && state == AL_PAUSED) alSourcePlay(v);
        };
        follow(s->_voice);
        for (auto& o : s->_oneShots) follow(o.voice);
        ApplyFilters(*s);
        if (s->gameObject()) {
            // Stored after Configure has run, which needs the previous frame's position for its
            // velocity.
            s->_lastPosition = s->transform()->position();
            s->_hasLastPosition = true;
        }
    }
    // Drops buffers whose clip no longer exists. Without a device the map is empty, so no OpenAL
    // call is made here.
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace TarnEngine
