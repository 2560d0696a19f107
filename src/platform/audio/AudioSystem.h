#pragma once
// Sound output through OpenAL Soft. Created with Create(enabled): when disabled, headless, or
// when no output device opens, it still runs and tracks every source's play state, silently.
// Each frame (the runtime's render phase, after LateUpdate) it advances the sources' clocks,
// places the listener and the 3-D sources at their objects, and keeps the OpenAL voices in
// step: volume (mixer groups included), pitch, distances, filters, one-shots.
//
// World space is left-handed (z forward); OpenAL's is right-handed, so z is negated on the
// way in. Doppler uses velocities from the objects' movement; a source's dopplerLevel scales
// its own velocity.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {

class AudioSystem : public EngineSystem {
public:
    static std::unique_ptr<AudioSystem> Create(bool enabled);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance();

    bool hasDevice() const { return _device != nullptr; }
    bool hasEfx() const { return _efx; }
    const std::string& deviceName() const { return _deviceName; }
    int voiceCount() const { return _voices; }  // OpenAL sources in use

    void Render() override;
    // Stops every voice and releases every buffer (sources keep their tracked state).
    void Shutdown();

    // ---- for AudioSource ----
    void StartVoice(AudioSource& s);
    void PauseVoice(AudioSource& s, bool paused);
    void SeekVoice(AudioSource& s);
    void StartOneShot(AudioSource& s, AudioSource::OneShot& shot);
    void ReleaseVoices(AudioSource& s);

private:
    AudioSystem() = default;
    bool Open();
    unsigned NewVoice();
    void FreeVoice(unsigned& voice);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void Configure(AudioSource& s, unsigned voice, float gainScale, float dt);
    void ApplyFilters(AudioSource& s);
    void PlaceListener(float dt);

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };
    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    std::string _deviceName;
    bool _efx = false;
    bool _perSourceDistanceModel = false;
    std::map<const AudioClip*, Buffer> _buffers;
    int _voices = 0;
    Vec3 _listenerLast{0, 0, 0};
    bool _listenerHasLast = false;
};

}  // namespace TarnEngine
