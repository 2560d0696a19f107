/*
 * Drives a tailpipe's smoke and flame effects from the engine state of the car found among its
 * parents. Start resolves the car, the smoke system and the flame's light and pop sound, or
 * destroys the whole object when the settings turn particle effects off. Update then sets the
 * smoke by speed and throttle and decides whether to flame, going through FlamesOff when it does
 * not. If the car or the smoke system is missing, Update touches nothing.
 */
#include "vehicle/TarnExhaust.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleClips.h"

namespace TarnGame {
using namespace TarnEngine;

void TarnExhaust::Start() {
    const Settings* s = Settings::Instance();
    if (s->dontUseAnyParticleEffects) {
        Destroy(gameObject());
        return;
    }
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
    _particle = gameObject()->GetComponent<ParticleSystem>();
    if (ParticleSystem* f = flame.Get()) {
        _flameLight = f->gameObject()->GetComponentInChildren<Light>(true);
        if (Light* l = _flameLight.Get())
            l->renderMode =
                s->useOtherLightsAsVertexLights ? LightRenderMode::ForceVertex : LightRenderMode::ForcePixel;
        if (_car)
            _flameSource = NewAudioSource(_car->gameObject(), "Exhaust Flame AudioSource", 10, 25, 0.5f,
                                          VehicleClips::ExhaustFlame(), false, false, false);
    }
}

void TarnExhaust::FlamesOff() {
    _flaming = false;
    if (ParticleSystem* f = flame.Get()) f->emission.enabled = false;
    if (Light* l = _flameLight.Get()) l->intensity = 0;
    if (AudioSource* a = _flameSource.Get(); a && a->isPlaying()) a->Stop();
}

void TarnExhaust::Update() {
    Tarn_CarController* car = _car.Get();
    ParticleSystem* smoke = _particle.Get();
    if (!car || !smoke) return;
    if (!car->engineRunning) {
        smoke->emission.enabled = false;
        FlamesOff();
        return;
    }
    if (car->speed < 20) {
        smoke->emission.enabled = true;
        const bool thick = car->throttleInput > 0.35f;
        smoke->emission.rateOverTime = thick ? maxEmission : minEmission;
        smoke->main.startSpeed = thick ? maxSpeed : minSpeed;
        smoke->main.startSize = thick ? maxSize : minSize;
        if (!smoke->isPlaying()) smoke->Play();
    } else {
        smoke->emission.enabled = false;
    }
    // flameTime counts seconds of flame since the throttle was last at 0.25 or more, and FlamesOff
    // leaves it alone, so a lifted throttle gets one backfire budget of half a second. Boost and
    // preview flames spend it too: after 0.6 s of boost off the throttle, no backfire follows
    // until the pedal is pressed again.
    if (car->throttleInput >= 0.25f) flameTime = 0;
    const bool backfire = car->useExhaustFlame && car->throttleInput <= 0.25f && car->engineRPM >= 5000 &&
                          car->engineRPM <= 5500 && flameTime <= 0.5f;
    const bool boost = car->boostInput >= 0.75f;
    if (!(backfire || boost || previewFlames)) {
        FlamesOff();
        return;
    }
    _flaming = true;
    flameTime += Time::deltaTime();
    const Color c = boost && flame ? boostFlameColor : flameColor;
    if (ParticleSystem* f = flame.Get()) {
        f->emission.enabled = true;
        f->main.startColor = c;
        if (!f->isPlaying()) f->Play();
    }
    AudioSource* pop = _flameSource.Get();
    if (Light* l = _flameLight.Get()) {
        const float pitch = pop ? pop->pitch : 1.0f;
        // Random flicker between a quarter and the full value: at pitch 1 the intensity lies
        // between 0.75 and 3.
        l->intensity = pitch * 3 * Random::Range(0.25f, 1.0f);
        l->color = c;
    }
    if (pop && !pop->isPlaying()) {
        pop->clip = VehicleClips::ExhaustFlame();
        pop->Play();
    }
}

}  // namespace TarnGame
