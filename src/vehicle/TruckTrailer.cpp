#include "vehicle/TruckTrailer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_CameraBase.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_TrailerAttachPoint.h"

namespace TarnGame {
using namespace TarnEngine;
using Motion = ConfigurableJointMotion;

void TruckTrailer::TrailerWheel::Torque(float t) {
    if (WheelCollider* wc = wheelCollider.Get()) wc->motorTorque = t;
}

void TruckTrailer::TrailerWheel::Brake(float t) {
    if (WheelCollider* wc = wheelCollider.Get()) wc->brakeTorque = t;
}

void TruckTrailer::JointRestrictions::Get(const ConfigurableJoint& joint) {
    angularMotionX = joint.angularXMotion();
    angularMotionY = joint.angularYMotion();
    angularMotionZ = joint.angularZMotion();
    motionX = joint.xMotion();
    motionY = joint.yMotion();
    motionZ = joint.zMotion();
}

void TruckTrailer::JointRestrictions::Set(ConfigurableJoint& joint) const {
    joint.SetAngularXMotion(angularMotionX);
    joint.SetAngularYMotion(angularMotionY);
    joint.SetAngularZMotion(angularMotionZ);
    joint.SetXMotion(motionX);
    joint.SetYMotion(motionY);
    joint.SetZMotion(motionZ);
}

void TruckTrailer::JointRestrictions::Reset(ConfigurableJoint& joint) {
    for (int axis = 0; axis < 6; ++axis) joint.SetMotion(axis, Motion::Free);
}

void TruckTrailer::Resolve() {
    if (!_rigid) _rigid = gameObject()->GetComponentInParent<Rigidbody>();
    if (!_joint) _joint = gameObject()->GetComponentInParent<ConfigurableJoint>();
}

void TruckTrailer::Awake() {
    Resolve();
    // The authored motions are read before anything frees the joint.
    if (ConfigurableJoint* j = _joint.Get()) _jointRestrictions.Get(*j);
}

void TruckTrailer::Start() {
    Resolve();
    ConfigurableJoint* j = _joint.Get();
    if (!j) {
        Log::Error(gameObject()->name + " has no configurable joint; the trailer cannot be hitched");
        return;
    }
    j->SetConfiguredInWorldSpace(true);
    Rigidbody* connected = j->connectedBody();
    Tarn_CarController* car =
        connected ? connected->gameObject()->GetComponentInParent<Tarn_CarController>() : nullptr;
    if (car) {
        AttachTrailer(car);
        return;
    }
    _carController.Reset();
    j->SetConnectedBody(nullptr);
    JointRestrictions::Reset(*j);
    if (GameObject* l = legs.Get()) l->SetActive(true);
}

void TruckTrailer::AttachTrailer(Tarn_CarController* vehicle) {
    if (_timer > 0 || !vehicle) return;
    Resolve();
    ConfigurableJoint* j = _joint.Get();
    Rigidbody* carBody = vehicle->rigid();
    if (!j || !carBody) return;
    // Another car's trailer lets go first; so does this trailer's previous car.
    if (Tarn_CarController* old = _carController.Get(); old && old != vehicle) DetachTrailer();
    if (TruckTrailer* other = vehicle->attachedTrailer.Get(); other && other != this) other->DetachTrailer();
    _timer = kLockoutSeconds;
    _carController = vehicle;
    _lights.clear();
    for (TarnLight* l : gameObject()->GetComponentsInChildren<TarnLight>(true)) _lights.emplace_back(l);
    SnapCoupler(vehicle);
    j->SetConnectedBody(carBody);
    _jointRestrictions.Set(*j);
    if (GameObject* l = legs.Get()) l->SetActive(false);
    for (auto& l : _lights)
        if (TarnLight* lamp = l.Get()) lamp->FollowCar(vehicle);
    // Hooked, the trailer's lamps break and mend with the truck's damage.
    if (!vehicle->damage.carController()) vehicle->damage.Initialize(vehicle);
    vehicle->damage.AddLights(_lights);
    vehicle->attachedTrailer = this;
    if (Rigidbody* rb = _rigid.Get()) rb->SetIsKinematic(false);
    attached = true;
    Focus(true);
}

namespace {
Transform* PointUnder(GameObject* go) {
    auto points = go->GetComponentsInChildren<Tarn_TrailerAttachPoint>(true);
    return points.empty() ? nullptr : points.front()->transform();
}
}  // namespace

void TruckTrailer::SnapCoupler(Tarn_CarController* vehicle) {
    // The trigger volumes touch a little apart: the trailer is moved so that its coupler sits on
    // the ball before the joint takes the two bodies' poses.
    Rigidbody* rb = _rigid.Get();
    Transform* ball = PointUnder(vehicle->gameObject());
    Transform* coupler = PointUnder(gameObject());
    if (!rb || !ball || !coupler) return;
    const Vec3 gap = ball->position() - coupler->position();
    if (glm::length(gap) <= kMaxSnap) rb->SetPosition(rb->position() + gap);
}

void TruckTrailer::DetachTrailer() {
    if (Tarn_CarController* car = _carController.Get()) {
        if (car->attachedTrailer.Get() == this) car->attachedTrailer.Reset();
        car->damage.RemoveLights(_lights);
    }
    _carController.Reset();
    // The lamps let go of the truck and go dark; they are bound again on the next hook.
    for (auto& l : _lights)
        if (TarnLight* lamp = l.Get()) lamp->FollowCar(nullptr);
    _lights.clear();
    _timer = kLockoutSeconds;
    if (ConfigurableJoint* j = _joint.Get()) {
        j->SetConnectedBody(nullptr);
        JointRestrictions::Reset(*j);
    }
    attached = false;
    if (GameObject* l = legs.Get()) l->SetActive(true);
    // Parked at once: no step in between in which the wheels keep the truck's throttle.
    for (TrailerWheel& w : trailerWheels) {
        w.Torque(0);
        w.Brake(kParkedBrakeTorque);
    }
    Focus(false);
}

void TruckTrailer::OnCollisionEnter(const Collision& collision) {
    // A hooked trailer's knocks count for its lamps as the truck's own hits do for the truck's.
    Tarn_CarController* car = _carController.Get();
    if (!car || !attached || collision.contacts.empty() ||
        glm::length(collision.relativeVelocity) < kHitSpeed)
        return;
    if (collision.gameObject && collision.gameObject->transform.IsChildOf(car->transform())) return;
    car->damage.OnTowedCollision(collision);
}

void TruckTrailer::Focus(bool withTrailer) {
    SceneManagerController* registry = SceneManagerController::Existing();
    Tarn_CameraBase* camera = registry ? registry->activePlayerCamera.Get() : nullptr;
    if (!camera) return;
    if (!withTrailer) {
        camera->FocusOn({});
        return;
    }
    Tarn_CarController* car = _carController.Get();
    camera->FocusOn({transform(), car ? car->transform() : nullptr});
}

void TruckTrailer::Update() {
    if (Rigidbody* rb = _rigid.Get())
        _isSleeping =
            glm::length(rb->velocity()) < kSleepSpeed && glm::length(rb->angularVelocity()) < kSleepSpeed;
    _timer = std::clamp(_timer - Time::deltaTime(), 0.0f, kLockoutSeconds);
    if (_isSleeping) return;
    for (TrailerWheel& w : trailerWheels) {
        WheelCollider* wc = w.wheelCollider.Get();
        if (!wc) continue;
        if (!w.wheelModel) {
            Log::Error(gameObject()->name + " wheel of the " + gameObject()->name +
                       " is missing wheel model. This wheel is disabled");
            SetEnabled(false);
            return;
        }
        Vec3 p;
        Quat q;
        wc->GetWorldPose(p, q);
        w.wheelModel->SetPositionAndRotation(p, q);
    }
}

void TruckTrailer::FixedUpdate() {
    ConfigurableJoint* j = _joint.Get();
    attached = j && j->connectedBody();
    if (Rigidbody* rb = _rigid.Get(); rb && COM) {
        // Only a change is written: each one rebuilds the physics body.
        const Vec3 local = COM->PositionIn(rb->transform());
        if (local != rb->centerOfMass() || rb->comAuto()) rb->SetCenterOfMass(local);
    }
    Tarn_CarController* car = _carController.Get();
    // Hooked, the wheels roll freely (the truck's raw throttle, 0..1, is no real drive); in
    // every other state, a car or not, they hold the trailer where it was left.
    const bool hooked = attached && car;
    for (TrailerWheel& w : trailerWheels) {
        w.Torque(hooked ? car->throttleInput : 0);
        w.Brake(hooked ? 0 : kParkedBrakeTorque);
    }
    if (!hooked) HoldParked();
}

void TruckTrailer::HoldParked() {
    // Locked wheels and the feet on the ground hold a parked trailer the way static friction
    // would: below a walking creep it does not slide (the tyre model alone lets it creep a few
    // centimetres a second on the legs' slight tilt); anything faster, a shove, moves it.
    Rigidbody* rb = _rigid.Get();
    if (!rb || rb->isKinematic()) return;
    bool grounded = false;
    for (TrailerWheel& w : trailerWheels)
        if (WheelCollider* wc = w.wheelCollider.Get()) grounded = grounded || wc->isGrounded();
    if (!grounded) return;
    const Vec3 v = rb->velocity();
    const Vec3 w = rb->angularVelocity();
    if (glm::length(Vec2(v.x, v.z)) > kHoldSpeed || std::abs(w.y) > kHoldSpeed) return;
    rb->SetVelocity(Vec3(0, v.y, 0));
    rb->SetAngularVelocity(Vec3(w.x, 0, w.z));
}

void TruckTrailer::OnDestroy() {
    if (Tarn_CarController* car = _carController.Get())
        if (car->attachedTrailer.Get() == this) car->attachedTrailer.Reset();
}

void TruckTrailer::Reset() {
    for (const char* child : {"COM", "Wheel Models", "Wheel Colliders"}) {
        Transform* t = transform()->Find(child);
        if (!t) t = &GameObject::Create(child, gameObject())->transform;
        if (std::string(child) == "COM") COM = t;
    }
    Resolve();
    if (Rigidbody* rb = _rigid.Get()) rb->SetMass(kAuthoredMass);
}

}  // namespace TarnGame
