#pragma once
// A trailer a truck tows: its own rigid body and wheels (engine wheel colliders), hitched by a
// configurable joint on its body. It hooks on when its attach point touches a car's attach point
// and unhooks on the car's detach command. Hooked: legs up, the hitch's authored motions, wheels
// free, its lamps follow the truck. Unhooked: legs down, the joint free, wheels braked, lamps dark.
// Every hook or unhook locks out the next hook for a second, so a trailer just dropped does not
// hook again on the same contact. Units: N·m, seconds, kg.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class ConfigurableJoint;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
enum class ConfigurableJointMotion;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;
class TarnLight;

class TruckTrailer : public TarnEngine::ComponentT<TruckTrailer> {
public:
    static constexpr float kParkedBrakeTorque = 5000;  ///< N·m on every wheel while unhooked
    static constexpr float kLockoutSeconds = 1;        ///< no new hook this long after a hook or unhook
    static constexpr float kSleepSpeed = 0.01f;        ///< m/s and rad/s: below both the trailer rests
    static constexpr float kAuthoredMass = 5000;       ///< kg a freshly authored trailer weighs
    static constexpr float kMaxSnap = 1;               ///< m the coupler is pulled onto the ball at most
    static constexpr float kHoldSpeed = 0.15f;         ///< m/s and rad/s a parked trailer resists
    static constexpr float kHitSpeed = 5;              ///< m/s: slower knocks are no hits, as on the truck

    struct TrailerWheel {
        TarnEngine::Ref<TarnEngine::WheelCollider> wheelCollider;
        TarnEngine::Transform* wheelModel = nullptr;
        void Torque(float t);  // motor torque, N·m
        void Brake(float t);   // brake torque, N·m
    };

    // The six motions of the hitch, kept while the joint hangs free.
    struct JointRestrictions {
        TarnEngine::ConfigurableJointMotion angularMotionX{}, angularMotionY{}, angularMotionZ{};
        TarnEngine::ConfigurableJointMotion motionX{}, motionY{}, motionZ{};
        void Get(const TarnEngine::ConfigurableJoint& joint);
        void Set(TarnEngine::ConfigurableJoint& joint) const;
        static void Reset(TarnEngine::ConfigurableJoint& joint);  // all six free
    };

    std::vector<TrailerWheel> trailerWheels;
    TarnEngine::Transform* COM = nullptr;  // centre of mass marker
    TarnEngine::Ref<TarnEngine::GameObject> legs;
    bool attached = false;  // the joint has a connected body (refreshed every physics step)

    Tarn_CarController* carController() const { return _carController.Get(); }
    bool isSleeping() const { return _isSleeping; }
    float timer() const { return _timer; }
    TarnEngine::ConfigurableJoint* joint() const { return _joint.Get(); }
    const JointRestrictions& jointRestrictions() const { return _jointRestrictions; }
    const std::vector<TarnEngine::Ref<TarnLight>>& lights() const { return _lights; }

    // Hooks onto the car (ignored during the lockout).
    void AttachTrailer(Tarn_CarController* vehicle);
    void DetachTrailer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // While hooked, a hit breaks the trailer's lamps near it under the truck's damage rules.
    void OnCollisionEnter(const TarnEngine::Collision& collision) override;
    // Authoring defaults: the "COM", "Wheel Models" and "Wheel Colliders" children, 5000 kg.
    void Reset();

private:
    void Resolve();
    void Focus(bool withTrailer);
    void SnapCoupler(Tarn_CarController* vehicle);
    void HoldParked();
    TarnEngine::Ref<Tarn_CarController> _carController;
    TarnEngine::Ref<TarnEngine::ConfigurableJoint> _joint;
    TarnEngine::Ref<TarnEngine::Rigidbody> _rigid;
    JointRestrictions _jointRestrictions;
    std::vector<TarnEngine::Ref<TarnLight>> _lights;
    bool _isSleeping = false;
    float _timer = 0;
};

}  // namespace TarnGame
