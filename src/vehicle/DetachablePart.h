#pragma once
// A body part (hood, trunk, door, bumper) held to its car by a configurable joint. Hits wear
// its strength down (5 per unit of scaled impulse): at the loose point the joint gets its
// authored freedom back and the part hangs and swings, at the detach point a breakable part
// falls off and is hidden a few seconds later; a repair puts it back whole.
// A locked part rides with the car as a plain child, with no body of its own: it gets one only
// while it is loose or fallen, so an intact car costs the physics nothing extra.
// Strength in points (100 whole), seconds, kg.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/Tarn_Core.h"
#include "vehicle/Tarn_Joint.h"

namespace TarnEngine {
class Collider;
class Transform;
struct Bounds;
}  // namespace TarnEngine

namespace TarnGame {

enum class DetachablePartType { Hood = 0, Trunk = 1, Door = 2, Bumper_F = 3, Bumper_R = 4 };

class DetachablePart : public TarnEngine::ComponentT<DetachablePart, Tarn_Core> {
public:
    TarnEngine::Transform* COM = nullptr;  // centre-of-mass marker; the mesh centre when unset
    TarnEngine::Collider* partCollider = nullptr;
    DetachablePartType partType = DetachablePartType::Hood;
    bool lockAtStart = true;
    float strength = 100;
    bool isBreakable = true;
    int loosePoint = 35;
    int detachPoint = 0;
    float deactiveAfterSeconds = 5;
    TarnEngine::Vec3 addTorqueAfterLoose{0};  // N·m per m/s of the part's forward speed
    bool dontAffectVehiclePhysics = true;
    float orgStrength = 100;
    float mass = 10;  // kg of the part's body while it is loose or fallen

    bool broken() const { return _broken; }
    bool loose() const { return !_broken && strength <= loosePoint; }
    TarnEngine::ConfigurableJoint* joint() const { return _joint.Get(); }
    TarnEngine::Rigidbody* rigid() const { return _rigid.Get(); }
    const Tarn_Joint& jointProperties() const { return _jointProperties; }
    // World box of what the hit distance is measured against: the part collider, else what the
    // part draws; false when it has neither.
    bool HitBounds(TarnEngine::Bounds& out) const;

    void OnCollision(float impulse);
    void CheckJoint();
    void OnRepair();
    void GetJointProperties();

    void Start() override;
    void Update() override;

private:
    // The loose part's torque is the only work of Update: passed over until the part is loose
    // (the torque and the points are authored before Start; strength changes through the calls
    // above).
    void RefreshUpdateIdle();
    TarnEngine::Routine LockNextStep();
    TarnEngine::Routine HideLater();
    void SyncBody();  // a body exactly while the part is free to move
    void DropBody();

    bool _broken = false;
    bool _started = false;
    TarnEngine::Ref<TarnEngine::ConfigurableJoint> _joint;
    TarnEngine::Ref<TarnEngine::Rigidbody> _rigid;
    TarnEngine::Ref<TarnEngine::BoxCollider> _fallenCollider;  // lands the fallen part on the ground
    Tarn_Joint _jointProperties;
    TarnEngine::RoutineHandle _hide;
};

}  // namespace TarnGame
