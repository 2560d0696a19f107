/*
 * Joins a trailer to the player's car when the car's hitch trigger enters this one. OnTriggerEnter
 * first makes sure that it has the player's body, from FindPlayer, and the trailer's joint, and
 * changes nothing without both. It then hands over joint, parent, camera and lamps in an order
 * that matters, because several steps search the hitch's parents and the parenting changes what
 * they find.
 */
#include "levels/TrailerConnection.h"

#include "controls/CameraManager.h"
#include "levels/CheckpointManager.h"
#include "levels/FlashLight.h"
#include "levels/Trailer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
// Lamps 0 and 1 of `to` become those of `from`; a missing trailer lamp leaves the car's.
void TakeLamps(std::vector<Ref<Light>>& to, const std::vector<Ref<Light>>& from) {
    // With one car lamp and two trailer lamps, the first is replaced and the second appended.
    for (size_t i = 0; i < 2 && i < from.size(); ++i) {
        if (!from[i]) continue;
        if (i < to.size()) {
            if (Light* old = to[i].Get()) old->intensity = 0;  // the car's own lamp, now hidden
            to[i] = from[i];
        } else {
            to.push_back(from[i]);
        }
    }
}
}  // namespace

void TrailerConnection::FindPlayer() {
    if (GameObject* go = Runtime::Get().FindWithTag("Player")) player = go->GetComponentInParent<Rigidbody>();
}

void TrailerConnection::Start() {
    FindPlayer();
    if (!connectionSound) connectionSound = gameObject()->GetComponent<AudioSource>();
}

void TrailerConnection::OnTriggerEnter(Collider* other) {
    if (_hitched || !other || other->gameObject()->name != kTriggerName) return;
    if (!player) FindPlayer();  // the car may have been spawned after this hitch started
    Rigidbody* body = player.Get();
    GameObject* trailerGo = cJoint.Get();
    auto* joint = trailerGo ? trailerGo->GetComponent<ConfigurableJoint>() : nullptr;
    if (!body || !joint) {
        Log::Warning("TrailerConnection on " + gameObject()->name + ": no " + (body ? "joint" : "player") +
                     " to hitch");
        return;
    }
    // Set only once both parts are found, so a failed contact leaves the hitch open for a later
    // one, while further contacts after a success are ignored.
    _hitched = true;
    // Must come before SetParent below: the chain is looked up among the hitch's present parents,
    // which change when the trailer goes under the car.
    if (auto* chain = gameObject()->GetComponentInParent<CheckpointManager>()) chain->NextCheckpoint();
    joint->SetConnectedBody(body);
    trailerGo->transform.SetParent(body->transform(), true);
    if (AudioSource* sound = connectionSound.Get()) sound->Play();
    if (auto* trailer = trailerGo->GetComponent<Trailer>()) trailer->isActive = true;
    if (auto* cameras = Runtime::Get().FindObjectOfType<CameraManager>()) {
        cameras->canChangeCamera = true;
        cameras->ActivateCam(0);
    }
    // Now under the player's car, the hitch finds the car among its parents.
    if (auto* car = gameObject()->GetComponentInParent<VehicleController2017>()) {
        TakeLamps(car->brakeLights, brakeLights);
        TakeLamps(car->reverseLights, reverseLights);
    }
    // Searched from the car's trigger rather than from the hitch, where a FlashLight on the
    // trailer itself could be met first.
    if (auto* guide = other->gameObject()->GetComponentInParent<FlashLight>()) {
        TakeLamps(guide->flashLights, flashLights);
        // Both lamps must exist before the guide's side transforms move to them, so it does not
        // end up with one side changed.
        if (guide->flashLights.size() >= 2 && guide->flashLights[0] && guide->flashLights[1]) {
            guide->tLeft = guide->flashLights[0]->transform();
            guide->tRight = guide->flashLights[1]->transform();
        }
    }
    Log::Info("Trailer " + trailerGo->name + " hitched");
    Runtime::Get().Destroy(gameObject());
}

}  // namespace TarnGame::Game
