/*
 * Runs the legacy car's engine, gear-shift and crash sounds. Start settles which AudioSource does
 * which job and starts the engine loop; Update then bends that loop's pitch to the car's Revs,
 * while the controller dips its volume around shifts. In a garage scene Start stops the engine
 * again and disables the component.
 */
#include "vehicle/legacy/VehicleAudio2017.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsTypes.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame {

using namespace TarnEngine;

float VehicleAudio2017::PitchFor(float revs) const {
    // A straight blend, capped before the multiplier. With the defaults, revs 0 gives 0.4343, 0.5
    // about 1.07 and 1 gives 1.7.
    return std::min(PitchMax, PitchMin * (1 - revs) + PitchMax * revs) * pitchMultiplier;
}

void VehicleAudio2017::Start() {
    m_CarController = gameObject()->GetComponent<VehicleController2017>();
    const std::vector<AudioSource*> sources = gameObject()->GetComponents<AudioSource>();
    if (!audioSource) audioSource = sources.empty() ? gameObject()->AddComponent<AudioSource>() : sources[0];
    if (!gearSource) {
        AudioSource* other = nullptr;
        // The list is fetched again because the engine source may have just been added. The first
        // source that serves neither engine nor crash is taken.
        for (AudioSource* s : gameObject()->GetComponents<AudioSource>())
            if (s != audioSource.Get() && s != crashSound.Get()) other = other ? other : s;
        gearSource = other ? other : gameObject()->AddComponent<AudioSource>();
    }
    if (AudioSource* g = gearSource.Get()) {
        g->loop = false;
        g->playOnAwake = false;
        g->spatialBlend = 0;
        g->volume = gearVolume;
    }
    AudioSource* engine = audioSource.Get();
    engine->clip = EngineSound;
    engine->loop = true;
    engine->Play();
    const std::string& scene = Runtime::Get().ActiveScene().name();
    // Any scene with "Garage" in its name counts, such as "CityGarage"; garageSceneName adds one
    // exact name.
    if (scene.find("Garage") != std::string::npos || scene == garageSceneName) {
        engine->Stop();
        SetEnabled(false);
    }
}

void VehicleAudio2017::Update() {
    VehicleController2017* car = m_CarController.Get();
    AudioSource* engine = audioSource.Get();
    if (car && engine) engine->pitch = PitchFor(car->Revs);
}

void VehicleAudio2017::ChangeGear() {
    AudioSource* g = gearSource.Get();
    if (!g || !gearShiftClip) return;
    g->clip = gearShiftClip;
    g->Play();
}

void VehicleAudio2017::SetEngineVolume(float v) {
    if (AudioSource* engine = audioSource.Get()) engine->volume = v;
}

void VehicleAudio2017::OnCollisionEnter(const Collision& collision) {
    if (glm::length(collision.relativeVelocity) <= crashVelocity) return;
    // A crash sound still playing is left to finish, so a series of hits does not restart it.
    if (AudioSource* crash = crashSound.Get(); crash && !crash->isPlaying()) crash->Play();
}

}  // namespace TarnGame
