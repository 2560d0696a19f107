#include "vehicle/legacy/SkidMarks.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"

namespace TarnGame {

using namespace TarnEngine;

void SkidMarks::Update() {
    WheelCollider* wheel = CorrespondingCollider.Get();
    WheelHit hit;
    const bool grounded = wheel && wheel->GetGroundHit(hit);
    // Trails are laid on the ground under the wheel; in the air the slip reads 0.
    Step(grounded ? hit.sidewaysSlip : 0.0f, grounded ? hit.collider : nullptr,
         grounded ? hit.point : transform()->position());
}

void SkidMarks::Step(float s, const Collider* ground, const Vec3& at) {
    if (debug) Log::Info(std::to_string(s));
    const float slip = std::fabs(s);
    if (slip > onSlip) {
        if (skiding) {
            // The trails stay in world space where the wheel drags them.
            for (GameObject* t : {skid.Get(), road.Get()}) {
                if (!t) continue;
                t->transform.SetParent(nullptr, true);
                t->transform.SetPosition(at);
            }
            return;
        }
        if (AudioSource* sound = skidSound.Get(); sound && !sound->isPlaying()) sound->Play();
        const Quat pose = transform()->rotation();
        skid = nullptr;
        road = nullptr;
        if (GameObject* prefab = skidMarkPrefab.Get()) {
            GameObject* made = Runtime::Get().Instantiate(prefab, at, pose, transform());
            made->name = "skid";
            skid = made;
        }
        if (GameObject* fx = roadFX.Get(); fx && ground && ground->gameObject()->CompareTag("Road"))
            road = Runtime::Get().Instantiate(fx, at, pose, transform());
        skiding = true;
        ++_skidsStarted;
    } else if (slip <= offSlip) {
        // The last trails stay where they are, even one that never left the wheel.
        if (skiding)
            for (GameObject* t : {skid.Get(), road.Get()})
                if (t) t->transform.SetParent(nullptr, true);
        skiding = false;
        if (AudioSource* sound = skidSound.Get(); sound && sound->isPlaying()) sound->Stop();
    }
}

}  // namespace TarnGame
