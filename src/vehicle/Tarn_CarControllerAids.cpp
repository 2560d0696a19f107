// The body-level driving aids and the collision response of the car.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleMath.h"

namespace TarnGame {

using namespace TarnEngine;

// Works on the signed mean sideways slip of all wheels, so slips of opposite sign cancel out. The
// limiter rewrites steerInput in place and the counter-steer goes to its own field. Below 5 km/h
// both stay as they were.
void Tarn_CarController::SteeringLimiter() {
    if (speed < 5) return;  // counter-steer keeps its value too
    float s = 0;
    const auto& all = allWheelColliders();
    for (auto* w : all) s += w->wheelSlipAmountSideways;
    s = all.empty() ? 0 : s / static_cast<float>(all.size());
    if (useSteeringLimiter) {
        // Up to a mean slip of 1 the steering range shrinks with the slip: at 0.3 an input of 0.9
        // is cut to 0.7. Beyond 1 the driver's input is replaced by a steer toward the sign of the
        // slip: at -1.4, m is -0.4 and steerInput becomes -0.4.
        const float m = Clampf(1 - std::abs(s), -1, 1);
        if (m > 0)
            steerInput = Clampf(steerInput, -m, m);
        else
            steerInput = -m * Mathf::Sign(s);
    }
    if (useCounterSteering) counterSteerInput = counterSteeringFactor * driftAngle;
}

// Compares where the front wheels point with where the car is turning, nudges the yaw rate to
// close the gap, then turns the velocity a little along with the body. An early return leaves
// oldRotation at its last value.
void Tarn_CarController::SteerHelper() {
    if (!isGrounded) return;
    Rigidbody* rb = rigid();
    if (!rb) return;
    // The two child transforms hold the compared directions between steps. They are made on the
    // first grounded call, which does nothing else.
    if (!steeringDirection || !velocityDirection) {
        auto make = [this](const char* name, Vec3 pos) {
            auto* go = GameObject::Create(name, gameObject());
            go->transform.SetLocalPosition(pos);
            go->transform.SetLocalRotation(Quaternion::Identity());
            go->transform.SetLocalScale(Vec3(0.1f, 0.1f, 3));
            return &go->transform;
        };
        if (!steeringDirection) steeringDirection = make("Steering Direction", Vec3(1, 2, 0));
        if (!velocityDirection) velocityDirection = make("Velocity Direction", Vec3(-1, 2, 0));
        return;
    }
    // A contact point at exactly the origin counts as no recorded hit, and one such wheel is
    // enough to skip the step.
    for (auto* w : allWheelColliders()) {
        if (w->wheelHit().point == Vec3(0)) return;
    }
    const float vf = localForwardVelocity();
    const float yawRate = rb->angularVelocity().y;
    // Yaw rate in degrees per second, faded out below 1 m/s and negated in reverse. For example
    // 0.5 rad/s at 10 m/s gives about 28.6, and a third of that, about 9.5°, is the target
    // direction.
    velocityAngle = yawRate * Clampf(vf, -1, 1) * Mathf::Rad2Deg;
    const Quat velTarget = Quaternion::AngleAxis(Clampf(velocityAngle / 3, -45, 45), Vec3(0, 1, 0));
    // Moves by a share of the remaining angle: a step of 0.02 s covers 40% of it.
    velocityDirection->SetLocalRotation(
        Quaternion::Slerp(velocityDirection->localRotation(), velTarget, Time::fixedDeltaTime() * 20));
    const float frontSteer = FrontLeftWheelCollider && FrontLeftWheelCollider->wheelCollider()
                                 ? FrontLeftWheelCollider->wheelCollider()->steerAngle
                                 : 0;
    steeringDirection->SetLocalRotation(Quaternion::AngleAxis(frontSteer, Vec3(0, 1, 0)));
    const Quat qs = steeringDirection->localRotation(), qv = velocityDirection->localRotation();
    // The absolute dot product is used because q and -q are the same rotation. Directions closer
    // than about 0.16° count as equal, as an angle taken from a dot product near 1 is mostly
    // rounding noise.
    float a = std::abs(glm::dot(qs, qv)) > 0.999999f ? 0 : Quaternion::Angle(qs, qv);
    // The angle has no sign. Both rotations are pure yaw, so comparing their y parts tells which
    // one points further round.
    if (!(qs.y > qv.y)) a = -a;
    // With the default strength, a gap of 10° at 10 m/s or more gives 0.1 * 10 * 10 / 1000 = 0.01
    // per step. The signed speed flips the push in reverse.
    rb->AddRelativeTorque(Vec3(0, steerHelperAngularVelStrength * a * Clampf(vf, -10, 10) / 1000, 0),
                          ForceMode::VelocityChange);
    const float yaw = transform()->eulerAngles().y;
    // A yaw change of 10° or more, as after a reset or where the Euler angle wraps, would swing
    // the velocity by a false amount, so it is passed over. oldRotation is stored either way and
    // the next step compares normally.
    if (std::abs(oldRotation - yaw) < 10) {
        // Only half the strength is applied: a yaw change of 2° at 0.1 turns the velocity by 0.1°.
        // Its length is unchanged.
        const Quat turn =
            Quaternion::AngleAxis((yaw - oldRotation) * steerHelperLinearVelStrength * 0.5f, Vec3(0, 1, 0));
        rb->SetVelocity(turn * rb->velocity());
    }
    oldRotation = yaw;
}

// Finds the signed angle between the car's nose and its travel in the car's own plane, then lowers
// the front wheels' sideways stiffness while they are steered toward the side the car is sliding
// to.
void Tarn_CarController::TractionHelper() {
    if (!isGrounded) return;
    Rigidbody* rb = rigid();
    if (!rb) return;
    const Vec3 up = transform()->up();
    Vec3 v = rb->velocity();
    v -= up * glm::dot(v, up);
    const float len = glm::length(v);
    // A car almost at rest gets a zero direction instead of a division by zero; the angle is then
    // 0 and the stiffness goes back to 1.
    v = len <= 0.00001f ? Vec3(0) : v / len;
    // Result in radians. The clamp keeps rounding just past 1 from making asin return NaN.
    angle = -std::asin(Clampf(glm::dot(glm::cross(transform()->forward(), v), up), -1, 1));
    angularVelo = rb->angularVelocity().y;
    for (auto* w : {FrontLeftWheelCollider, FrontRightWheelCollider}) {
        if (!w || !w->wheelCollider()) continue;
        // Opposite signs mean steering into the slide. A yaw rate of 2 rad/s at strength 0.1
        // leaves a stiffness of 0.8.
        if (angle * w->wheelCollider()->steerAngle < 0)
            w->tractionHelpedSidewaysStiffness =
                1 - Mathf::Clamp01(tractionHelperStrength * std::abs(angularVelo));
        else
            w->tractionHelpedSidewaysStiffness = 1;
    }
}

// Overwrites the body's angular drag on each call. At 240 km/h and strength 0.1 it is 0.24; the
// ceiling is 10.
void Tarn_CarController::AngularDragHelper() {
    if (Rigidbody* rb = rigid())
        rb->angularDrag = Mathf::Clamp01(speed * angularDragHelperStrength / 1000) * 10;
}

// Sets flags and slip sums only, no force is applied here. Slips are added with their sign per
// axle, so 0.3 and 0.25 reach a threshold of 0.5 while 0.3 and -0.25 do not. A broken ESP clears
// all results so no old state lingers.
void Tarn_CarController::ESPCheck() {
    if (ESPBroken) {
        ESPAct = underSteering = overSteering = false;
        frontSlip = rearSlip = 0;
        return;
    }
    auto slip = [](TarnWheelCollider* w) { return w ? w->wheelSlipAmountSideways : 0.0f; };
    frontSlip = slip(FrontLeftWheelCollider) + slip(FrontRightWheelCollider);
    rearSlip = slip(RearLeftWheelCollider) + slip(RearRightWheelCollider);
    underSteering = std::abs(frontSlip) >= ESPThreshold;
    overSteering = std::abs(rearSlip) >= ESPThreshold;
    ESPAct = underSteering || overSteering;
}

void Tarn_CarController::AntiRollBars() {
    Rigidbody* rb = rigid();
    if (!rb) return;
    // Suspension travel as a share: 0 fully compressed, 1 fully extended, which is also the value
    // for a missing or airborne wheel. A contact 0.45 below the wheel's origin with radius 0.35
    // and suspension distance 0.2 gives 0.5.
    auto travel = [](TarnWheelCollider* w, bool& grounded) {
        grounded = false;
        WheelCollider* wc = w ? w->wheelCollider() : nullptr;
        if (!wc) return 1.0f;
        WheelHit hit;
        if (!wc->GetGroundHit(hit)) return 1.0f;
        grounded = true;
        const float localY = wc->transform()->InverseTransformPoint(hit.point).y;
        return wc->suspensionDistance > 0 ? (-localY - wc->radius) / wc->suspensionDistance : 1.0f;
    };
    auto active = [](TarnWheelCollider* w) { return w && w->isActiveAndEnabled(); };
    // Dereferences the wheel collider unchecked; callers must push only wheels whose grounded flag
    // is set, since travel() sets it only when the collider exists.
    auto push = [rb](TarnWheelCollider* w, float force) {
        auto* t = w->wheelCollider()->transform();
        rb->AddForceAtPosition(t->up() * force, t->position());
    };
    // Each wheel's travel once: every wheel sits on two bars, and the bars' pushes move nothing
    // before the physics step.
    enum { FL, FR, RL, RR };
    TarnWheelCollider* const wheels[4] = {FrontLeftWheelCollider, FrontRightWheelCollider,
                                          RearLeftWheelCollider, RearRightWheelCollider};
    float travels[4];
    bool grounded[4];
    for (int i = 0; i < 4; ++i) travels[i] = travel(wheels[i], grounded[i]);
    // Presses the body down at the more extended wheel and up at the more compressed one. Travels
    // of 0.8 and 0.3 with k = 1000 give -500 at a and +500 at b. An airborne wheel gets no push
    // but still counts as 1 in the difference.
    auto bar = [&](int a, int b, float k) {
        if (!active(wheels[a]) || !active(wheels[b]) || k == 0) return;
        const float force = (travels[a] - travels[b]) * k;
        if (grounded[a]) push(wheels[a], -force);
        if (grounded[b]) push(wheels[b], force);
    };
    bar(FL, FR, antiRollFrontHorizontal);
    bar(RL, RR, antiRollRearHorizontal);
    // These bars join front and rear on the same side, so they resist pitch rather than roll.
    bar(FL, RL, antiRollVertical);
    bar(FR, RR, antiRollVertical);
}

// Extra yaw from steering and throttle together. The factor falls from 1.5 at rest to 0.5 at 200
// km/h and above; direction flips it in reverse and cancels it in neutral.
void Tarn_CarController::RelativeTorque() {
    const Settings::BehaviorType* b = Settings::Instance()->selectedBehaviorType();
    if (!b || !b->applyRelativeTorque || !isGrounded) return;
    if (Rigidbody* rb = rigid())
        rb->AddRelativeTorque(
            Vec3(0, steerInput * throttleInput * direction * (1.5f - Mathf::Clamp01(speed / 200)), 0),
            ForceMode::Acceleration);
}

// Grows with forward speed: 25 N per m/s gives 1000 N at 40 m/s. It is zero in reverse and acts
// along the car's own down axis, so it tilts with the car.
void Tarn_CarController::DownForce() {
    Rigidbody* rb = rigid();
    if (!rb) return;
    const Vec3 at = COM ? COM->position() : rb->worldCenterOfMass();
    rb->AddForceAtPosition(-transform()->up() * downForce * Clampf(localForwardVelocity(), 0, 300), at);
}

// ---------------------------------------------------------------- collisions

bool Tarn_CarController::IsActivePlayer() const {
    auto* reg = SceneManagerController::Existing();
    return reg && reg->activePlayerVehicle.Get() == this;
}

// Fills a pool once, on the first hit that needs it. When the settings forbid particles the pool
// stays empty and the callers' loops simply do nothing.
void Tarn_CarController::FillSparkPool(std::vector<ParticleSystem*>& pool, const char* name, bool scratch) {
    if (!pool.empty() || !Settings::Instance()->useContactParticles ||
        Settings::Instance()->dontUseAnyParticleEffects)
        return;
    if (!allContactParticles) allContactParticles = GameObject::Create("All Contact Particles", gameObject());
    for (int i = 0; i < maximumContactSparkle; ++i) {
        auto* go = GameObject::Create(name, allContactParticles);
        go->transform.SetPosition(transform()->position());
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = true;
        ps->main.startLifetime = scratch ? 0.3f : 0.5f;
        ps->main.startSpeed = scratch ? 2.0f : 4.0f;
        ps->main.startSize = 0.05f;
        ps->main.gravityModifier = 1;
        ps->main.startColor = Color(1, 0.75f, 0.3f, 1);
        // New systems start silent and stopped, so the collision handlers see them as free.
        ps->emission.enabled = false;
        ps->Stop(true);
        pool.push_back(ps);
    }
}

// The order matters: the player event goes out before the layer filter, so its listeners also hear
// hits the filter drops, while damage, sound and sparks all come after it.
void Tarn_CarController::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || glm::length(collision.relativeVelocity) < 5) return;
    // A panel or wheel this car just lost knocking against it is not a crash.
    if (damage.IsOwnDebris(collision.gameObject)) return;
    if (OnCarPlayerCollision.HasSubscribers() && IsActivePlayer())
        OnCarPlayerCollision.Raise(this, collision);
    const int layer = collision.gameObject ? collision.gameObject->layer : 0;
    if ((damage.damageFilter & LayerMask::Bit(layer)) == 0) return;
    if (useDamage) {
        // Damage is set up here if a hit arrives before it has a car.
        if (!damage.carController()) damage.Initialize(this);
        damage.OnCollision(collision);
        OnDamageCollision.Raise(this, collision);
    }
    const float impulse = glm::length(collision.impulse);
    if (useCollisionAudio) {
        const ContactPoint& c = collision.contacts.front();
        Transform* parent = transform()->parent();
        // No crash volume is set when the car's collider in the contact belongs to its parent
        // object. Otherwise an impulse of 5000 gives half the maximum volume; there is no upper
        // cap here.
        if (!(c.thisCollider && parent && c.thisCollider->gameObject() == parent->gameObject()))
            lastCrashVolume = Settings::Instance()->maxCrashSoundVolume * impulse / 10000;
    }
    if (useCollisionParticles) {
        FillSparkPool(contactSparkeList, "Contact Sparkle", false);
        // One free system is used per hit; when all are playing, the hit makes no new sparks.
        for (auto* ps : contactSparkeList) {
            if (ps->isPlaying()) continue;
            ps->transform()->SetPosition(collision.contacts.front().point);
            ps->emission.SetRateOverTimeMultiplier(impulse / 500);
            ps->emission.enabled = true;
            ps->Play();
            break;
        }
    }
}

// Scraping needs a relative speed of just 2, against 5 for a crash. Slower or contactless stays
// turn scratch emission off.
void Tarn_CarController::OnCollisionStay(const Collision& collision) {
    if (damage.IsOwnDebris(collision.gameObject)) return;
    if (!collision.contacts.empty() && glm::length(collision.relativeVelocity) >= 2) {
        if (OnCarPlayerCollision.HasSubscribers() && IsActivePlayer())
            OnCarPlayerCollision.Raise(this, collision);
        const int layer = collision.gameObject ? collision.gameObject->layer : 0;
        if ((damage.damageFilter & LayerMask::Bit(layer)) == 0 || !useCollisionParticles) return;
        FillSparkPool(scratchSparkeList, "Scratch Sparkle", true);
        // Contact i uses pool entry i, so contacts beyond the pool size get no sparks.
        for (size_t i = 0; i < collision.contacts.size() && i < scratchSparkeList.size(); ++i) {
            ParticleSystem* ps = scratchSparkeList[i];
            if (ps->isPlaying()) continue;
            ps->transform()->SetPosition(collision.contacts[i].point);
            ps->emission.enabled = true;
            ps->emission.SetRateOverTimeMultiplier(glm::length(collision.relativeVelocity));
            ps->Play();
        }
    } else {
        for (auto* ps : scratchSparkeList) ps->emission.enabled = false;
    }
}

void Tarn_CarController::OnCollisionExit(const Collision& collision) {
    for (auto* ps : scratchSparkeList) {
        ps->emission.enabled = true;
        ps->Stop();
    }
}

}  // namespace TarnGame
