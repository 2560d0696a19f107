/*
 * Finds the scene's "HornSource" once after start, then starts or stops its audio; until it is
 * found, and when it does not exist, the calls do nothing.
 */
#include "vehicle/legacy/VehicleHorn.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame {

using namespace TarnEngine;

Routine VehicleHorn::FindSource() {
    co_await EndOfFrame();
    GameObject* go = Runtime::Get().Find("HornSource");
    hornSource = go ? go->GetComponent<AudioSource>() : nullptr;
}

void VehicleHorn::HornOn() {
    // The isPlaying check keeps a repeated press from restarting a horn that already sounds.
    if (AudioSource* s = hornSource.Get(); s && !s->isPlaying()) s->Play();
}

void VehicleHorn::HornOff() {
    if (AudioSource* s = hornSource.Get(); s && s->isPlaying()) s->Stop();
}

bool VehicleHorn::sounding() const {
    AudioSource* s = hornSource.Get();
    return s && s->isPlaying();
}

}  // namespace TarnGame
