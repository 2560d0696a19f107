#pragma once
// One per wheel of the legacy car: raises `skiding` when the tyre's sideways slip passes onSlip
// and drops it only once the slip is back to offSlip or below (hysteresis), starts a skid sound
// and a trail object that is left behind in world space, plus a road effect on "Road" ground.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioSource;
class Collider;
class GameObject;
class WheelCollider;
}  // namespace TarnEngine

namespace TarnGame {

class SkidMarks : public TarnEngine::ComponentT<SkidMarks> {
public:
    TarnEngine::Ref<TarnEngine::WheelCollider> CorrespondingCollider;
    // Templates: a root that is active itself under an inactive holder, so copies come alive.
    TarnEngine::Ref<TarnEngine::GameObject> skidMarkPrefab;
    float onSlip = 0.07f;   // |sideways slip| that starts a skid
    float offSlip = 0.01f;  // |sideways slip| at or below which it ends
    TarnEngine::Ref<TarnEngine::AudioSource> skidSound;
    bool skiding = false;
    TarnEngine::Ref<TarnEngine::GameObject> roadFX;  // laid in addition on "Road" ground
    bool debug = false;                              // log the sideways slip every frame

    void Update() override;
    // One frame's rule for a sideways slip s on the ground collider (null in the air) at a world
    // point where the trails are laid.
    void Step(float s, const TarnEngine::Collider* ground, const TarnEngine::Vec3& at);

    int skidsStarted() const { return _skidsStarted; }
    TarnEngine::GameObject* currentSkid() const { return skid.Get(); }

private:
    TarnEngine::Ref<TarnEngine::GameObject> skid, road;
    int _skidsStarted = 0;
};

}  // namespace TarnGame
