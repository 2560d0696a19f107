#pragma once
// The game's wheel, on top of the engine WheelCollider on the same object: applies the car's
// torque, brake and steering through traction control, ABS, Ackermann geometry and the speed
// limits; sets tyre friction from the ground under it (handbrake, traction helper, flat tyre,
// drift curve); measures slip; lays skidmarks; drives smoke; deflates on spiky ground; applies
// the ESP's single-wheel braking; moves its visual model every frame.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Tarn_Core.h"

namespace TarnEngine {
class Rigidbody;
class ParticleSystem;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class TarnWheelCollider : public Tarn_Core {
public:
    // Steering: the car's lock angle (degrees) in radians, scaled, then per wheel to degrees;
    // the wheel on the inside of the turn turns further than the outside one.
    static constexpr float kSteerLockScale = 2.55f;            ///< on the lock angle in radians
    static constexpr float kOuterWheelDegPerRad = 20.695452f;  ///< degrees per scaled radian, outside
    static constexpr float kInnerWheelDegPerRad = 25.906507f;  ///< degrees per scaled radian, inside
    // Wheel speed from rpm: radius (m) · circumference factor · rpm · min/h ÷ m/km = km/h.
    static constexpr float kCircumferencePerRadius = 6.28f;  ///< 2π as the figures were tuned with
    static constexpr float kMinutesPerHour = 60;
    static constexpr float kMetresPerKm = 1000;
    // A bump: a rise of the wheel's load within one step.
    static constexpr float kBumpForceThreshold = 5000;  ///< N: smaller rises are no bump
    static constexpr float kBumpForceRange = 3000;      ///< N over the threshold for a full-volume bump
    static constexpr float kBumpPitchMin = 0.9f, kBumpPitchMax = 1.1f;  ///< random pitch of the sound

    // Which of the car's named wheels this is; extra rear wheels of trucks are ExtraRear.
    enum class Place { FrontLeft, FrontRight, RearLeft, RearRight, ExtraRear };
    Place place = Place::FrontLeft;

    TarnEngine::Transform* wheelModel = nullptr;  // replaced on start by its pivot
    bool alignWheel = true;
    bool drawSkid = true;
    TarnEngine::Vec3 wheelPosition{0};
    TarnEngine::Quat wheelRotation{1, 0, 0, 0};

    bool canPower = false;
    float powerMultiplier = 1;
    bool canSteer = false;
    float steeringMultiplier = 1;
    bool canBrake = false;
    float brakingMultiplier = 1;
    bool canHandbrake = false;
    float handbrakeMultiplier = 1;

    float wheelWidth = 0.275f;              // m, skidmark width
    float wheelOffset = 0;                  // m, outward offset of the model
    float camber = 0, caster = 0, toe = 0;  // degrees

    float wheelSlipAmountForward = 0, wheelSlipAmountSideways = 0;  // this step's slips (0 airborne)
    float totalSlip = 0;                                            // smoothed
    std::vector<TarnEngine::ParticleSystem*> allWheelParticles;     // one per ground row
    float tractionHelpedSidewaysStiffness = 1;
    float bumpForce = 0, oldForce = 0;  // N
    float RotationValue = 0;            // degrees
    float deflateRadiusMultiplier = 0.8f;
    float deflatedStiffnessMultiplier = 0.5f;

    // Skid sound levels for the audio layer: volume 0..1 and pitch.
    float skidVolume = 0, skidPitch = 1;
    float audioVolume = 1;
    // Rolling sound of a flat tyre: volume 0..1.
    float flatVolume = 0;

    bool deflated = false;
    float defRadius = -1;
    TarnEngine::WheelFrictionCurve forwardFrictionCurve, sidewaysFrictionCurve;
    TarnEngine::WheelFrictionCurve forwardFrictionCurve_Org, sidewaysFrictionCurve_Org;
    int lastSkidmark = -1;
    float wheelRPM2Speed = 0;  // km/h, never negative

    // Raised for a bump of at least 5000 N with the one-shot's volume and pitch.
    TarnEngine::Event<float, float> OnBump;

    TarnEngine::WheelCollider* wheelCollider() const;
    Tarn_CarController* carController() const;
    TarnEngine::Rigidbody* rigid() const;
    const TarnEngine::WheelHit& wheelHit() const;  // fetched fresh (outside this wheel's own step)
    bool isGrounded() const;
    int groundIndex() const { return GetGroundMaterialIndex(); }
    bool isLeft() const;  // local x < 0 in the car's frame

    void ApplyMotorTorque(float torque);
    void ApplyBrakeTorque(float torque);
    void ApplySteering(float steerInput, float angle);
    bool CheckOvertorque() const;
    int GetGroundMaterialIndex() const;
    static TarnEngine::WheelFrictionCurve SetFrictionCurves(TarnEngine::WheelFrictionCurve curve,
                                                            float extremumSlip, float extremumValue,
                                                            float asymptoteSlip, float asymptoteValue);
    bool IsSkidding() const;
    void CheckBehavior();
    void Deflate();
    void Inflate();
    TarnEngine::ParticleSystem* deflateParticles() const { return _wheelDeflateParticles; }

    std::unique_ptr<TarnEngine::Component> Clone() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Frictions();
    void SlipMeasure();
    void Skidmarks();
    void Smoke();
    void Sounds();
    void DeflationCheck();
    void EspBraking();
    void Drift();
    void AlignWheel();
    void ZeroOutputs();
    bool HasGround() const;  // grounded with a non-zero hit point

    mutable TarnEngine::Ref<TarnEngine::WheelCollider> _wheelCollider;
    mutable TarnEngine::Ref<Tarn_CarController> _carController;
    mutable TarnEngine::WheelHit _wheelHit;
    TarnEngine::ParticleSystem* _wheelDeflateParticles = nullptr;
    std::vector<TarnWheelCollider*> _allWheelColliders;
    float _maxForwardStiffness = 1, _maxSidewaysStiffness = 1;
    float _minForwardStiffness = 0.75f, _minSidewaysStiffness = 0.5f;
    TarnEngine::SubscriptionId _behaviorSub = 0;
    bool _pivotMade = false;
    // Every smoke system is stopped and dark, as Smoke left it, and none follows the wheel. The
    // systems are this wheel's own: nothing else starts them.
    bool _smokeSettled = false;
    // The ground row of the collider last driven on (not for terrains, whose row varies).
    struct GroundRowCache {
        unsigned collider = 0;  // Collider::serial(), never 0
        const void* material = nullptr;
        const void* table = nullptr;  // the GroundMaterials instance
        int row = 0;
    };
    mutable GroundRowCache _groundRowCache;
    // The ground as FixedUpdate found it on entry: nothing in its parts moves the hit (only the
    // physics step writes it), so they read this instead of fetching it a dozen times.
    struct StepGround {
        bool held = false;  // inside FixedUpdate
        bool grounded = false;
        int row = 0;  // GetGroundMaterialIndex
    };
    StepGround _step;
};

}  // namespace TarnGame
