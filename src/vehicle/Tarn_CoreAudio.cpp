// Tarn_Core's sound helpers: every vehicle sound hangs under the car's "All Audio Sources".
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "vehicle/Tarn_Core.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {

// Destroys its object after a number of seconds of game time (a one-shot's clip length).
class Tarn_DestroyAfter : public ComponentT<Tarn_DestroyAfter> {
public:
    // Time left, set by the creator after adding the component. Left at 0, the object is destroyed
    // on the first Update.
    float seconds = 0;
    void Update() override {
        seconds -= Time::deltaTime();
        if (seconds <= 0) Destroy(gameObject());
    }
};

// Shared body of the four NewAudioSource overloads. A null localPosition means the owner's own
// pose. It adds a new object on each call, even if one of that name exists, and returns null
// without an owner, so callers must be ready for that.
AudioSource* Make(std::shared_ptr<AudioMixerGroup> mixer, GameObject* owner, const Vec3* localPosition,
                  const std::string& name, float minDistance, float maxDistance, float volume,
                  std::shared_ptr<AudioClip> clip, bool loop, bool playNow, bool removeWhenFinished) {
    if (!owner) return nullptr;
    // The container is looked up first so that all sounds of one owner share it.
    Transform* all = owner->transform.Find("All Audio Sources");
    if (!all) {
        GameObject* go = GameObject::Create("All Audio Sources", owner);
        go->transform.SetLocalPosition(Vec3(0));
        all = &go->transform;
    }
    GameObject* go = GameObject::Create(name, all->gameObject());
    // Sets the owner's world pose first; a given local position then replaces the position only,
    // so the rotation still matches the owner.
    go->transform.SetPositionAndRotation(owner->transform.position(), owner->transform.rotation());
    if (localPosition) go->transform.SetLocalPosition(*localPosition);
    // Not playing on creation unless asked: the component starts when enabled.
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    // Without a mixer the source keeps its default output.
    if (mixer) source->outputAudioMixerGroup = std::move(mixer);
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->volume = volume;
    source->loop = loop;
    source->dopplerLevel = 0.5f;
    // One non-zero distance is enough to make the sound 3-D.
    source->spatialBlend = minDistance == 0 && maxDistance == 0 ? 0.0f : 1.0f;
    // Only sounds without a local position have these flags written; the others keep the
    // component's defaults.
    if (!localPosition) source->ignoreListenerPause = source->ignoreListenerVolume = false;
    // The length must be read before the move below, which leaves clip empty.
    const float length = clip ? clip->length() : 0.0f;
    source->clip = std::move(clip);
    if (playNow) {
        source->playOnAwake = true;
        source->Play();
    }
    // The countdown is one clip length even for a looping source. Without a clip the length is 0
    // and the object goes on its first Update.
    if (removeWhenFinished) go->AddComponent<Tarn_DestroyAfter>()->seconds = length;
    return source;
}

}  // namespace

// Passes no local position, so the sound sits at the owner's pose.
AudioSource* Tarn_Core::NewAudioSource(std::shared_ptr<AudioMixerGroup> mixer, GameObject* owner,
                                       const std::string& name, float minD, float maxD, float volume,
                                       std::shared_ptr<AudioClip> clip, bool loop, bool playNow,
                                       bool remove) {
    return Make(std::move(mixer), owner, nullptr, name, minD, maxD, volume, std::move(clip), loop, playNow,
                remove);
}
// Same placement as above, with no mixer group.
AudioSource* Tarn_Core::NewAudioSource(GameObject* owner, const std::string& name, float minD, float maxD,
                                       float volume, std::shared_ptr<AudioClip> clip, bool loop, bool playNow,
                                       bool remove) {
    return Make(nullptr, owner, nullptr, name, minD, maxD, volume, std::move(clip), loop, playNow, remove);
}
// Make only reads the position during the call, so passing the address of the caller's reference
// is enough.
AudioSource* Tarn_Core::NewAudioSource(std::shared_ptr<AudioMixerGroup> mixer, GameObject* owner,
                                       const Vec3& local, const std::string& name, float minD, float maxD,
                                       float volume, std::shared_ptr<AudioClip> clip, bool loop, bool playNow,
                                       bool remove) {
    return Make(std::move(mixer), owner, &local, name, minD, maxD, volume, std::move(clip), loop, playNow,
                remove);
}
// Local position, but no mixer group.
AudioSource* Tarn_Core::NewAudioSource(GameObject* owner, const Vec3& local, const std::string& name,
                                       float minD, float maxD, float volume, std::shared_ptr<AudioClip> clip,
                                       bool loop, bool playNow, bool remove) {
    return Make(nullptr, owner, &local, name, minD, maxD, volume, std::move(clip), loop, playNow, remove);
}

// The filter is added to the source's own object, which other sounds do not share because Make
// gives each source its own. It adds a component without looking for an earlier one, so call it
// once per source.
void Tarn_Core::NewHighPassFilter(AudioSource* source, float frequency, float level) {
    if (!source) return;
    auto* f = source->gameObject()->AddComponent<AudioHighPassFilter>();
    f->cutoffFrequency = frequency;
    f->highpassResonanceQ = level;
}

// Sets the cutoff only; the resonance stays at the component's default.
void Tarn_Core::NewLowPassFilter(AudioSource* source, float frequency) {
    if (!source) return;
    source->gameObject()->AddComponent<AudioLowPassFilter>()->cutoffFrequency = frequency;
}

}  // namespace TarnGame
