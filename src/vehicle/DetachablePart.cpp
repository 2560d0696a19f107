/*
 * Takes a body part from locked to loose to fallen as hits drain its strength, and back again on
 * repair. Start saves the joint's properties and the full strength, which OnRepair later restores.
 * OnCollision lowers the strength and CheckJoint compares it with the two thresholds, freeing or
 * destroying the joint. SyncBody has to follow every change of the joint's state, because the part
 * carries its own Rigidbody only while it is loose or fallen.
 */
#include "vehicle/DetachablePart.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tarn_GetBounds.h"

namespace TarnGame {
using namespace TarnEngine;

void DetachablePart::Start() {
    _joint = gameObject()->GetComponent<ConfigurableJoint>();
    ConfigurableJoint* j = _joint.Get();
    if (!j) {
        Log::Error("Configurable Joint not found for " + gameObject()->name + "!");
        SetEnabled(false);
        return;
    }
    _started = true;
    _rigid = gameObject()->GetComponent<Rigidbody>();
    orgStrength = strength;
    if (!partCollider) partCollider = gameObject()->GetComponentInChildren<Collider>(true);
    j->SetConnectedMassScale(dontAffectVehiclePhysics ? 0.0f : 1.0f);
    // Held by the car it sits on (a copied car's joint would still name the original's body).
    if (Transform* up = transform()->parent())
        if (Rigidbody* carBody = up->gameObject()->GetComponentInParent<Rigidbody>())
            j->SetConnectedBody(carBody);
    GetJointProperties();
    if (lockAtStart) StartRoutine(LockNextStep());
    SyncBody();
    RefreshUpdateIdle();
}

// Uses the same test as the early return in Update, so change the two together. It has to run
// again whenever strength or _broken changes.
void DetachablePart::RefreshUpdateIdle() {
    SetUpdateIdle(_broken || addTorqueAfterLoose == Vec3(0) || strength > loosePoint);
}

Routine DetachablePart::LockNextStep() {
    co_await NextFixedStep();
    // A hit may have broken the part off during the wait, leaving no joint to lock.
    if (_broken) co_return;
    Tarn_Joint::LockPart(_joint.Get());
    SyncBody();
}

void DetachablePart::GetJointProperties() {
    if (ConfigurableJoint* j = _joint.Get()) _jointProperties.GetProperties(j);
}

bool DetachablePart::HitBounds(Bounds& out) const {
    if (partCollider && partCollider->enabled()) {
        out = partCollider->bounds();
        return true;
    }
    return Tarn_GetBounds::Union(const_cast<Transform*>(transform()), out);
}

void DetachablePart::Update() {
    if (_broken || addTorqueAfterLoose == Vec3(0) || strength > loosePoint) return;
    if (Rigidbody* rb = _rigid.Get()) {
        // The torque grows with forward speed and reverses when the part moves backwards: a
        // setting of (-2, 0, 0) at 10 m/s gives (-20, 0, 0), and at rest there is none.
        const float forward = transform()->InverseTransformDirection(rb->velocity()).z;  // m/s
        rb->AddRelativeTorque(addTorqueAfterLoose * forward);
    }
}

void DetachablePart::OnCollision(float impulse) {
    if (_broken) return;
    // Each unit of impulse costs 5 strength, so a hit of 4 takes a part from 100 to 80. The floor
    // at 0 limits the loss to orgStrength.
    strength = std::max(0.0f, strength - 5 * impulse);
    CheckJoint();
    RefreshUpdateIdle();
}

void DetachablePart::CheckJoint() {
    if (_broken) return;
    ConfigurableJoint* j = _joint.Get();
    // Detaching is tested first, since a strength low enough for it may also be under loosePoint.
    // A part that is not breakable falls through to the second branch and can only hang loose.
    if (isBreakable && strength <= detachPoint && j) {
        // Set before SyncBody, which would otherwise see no joint, take the part as held and
        // remove its body.
        _broken = true;
        Runtime::Get().Destroy(j);
        _joint.Reset();
        transform()->SetParent(nullptr, true);
        SyncBody();
        _hide = StartRoutine(HideLater());
    } else if (strength <= loosePoint && j) {
        _jointProperties.FreePart(j);
        SyncBody();
    }
}

Routine DetachablePart::HideLater() {
    co_await WaitForSeconds(deactiveAfterSeconds);
    gameObject()->SetActive(false);
}

void DetachablePart::OnRepair() {
    // Without a completed Start there is no saved strength or joint setup to restore.
    if (!_started) return;
    gameObject()->SetActive(true);
    // A repair inside the hide delay must not be undone by the pending hide.
    _hide.Stop();
    // Only a part that fell off needs a new joint; a loose one still has its own.
    if (!_joint) {
        auto* j = gameObject()->AddComponent<ConfigurableJoint>();
        j->SetConnectedMassScale(dontAffectVehiclePhysics ? 0.0f : 1.0f);
        _joint = j;
    }
    // Back in place, whole and locked, whether it was loose or had fallen off.
    _jointProperties.SetProperties(_joint.Get());
    // Cleared before SyncBody, so that the locked joint counts as holding the part and the
    // temporary body and box are removed.
    _broken = false;
    strength = orgStrength;
    Tarn_Joint::LockPart(_joint.Get());
    SyncBody();
    RefreshUpdateIdle();
}

void DetachablePart::SyncBody() {
    ConfigurableJoint* j = _joint.Get();
    const bool free = _broken || (j && !Tarn_Joint::IsLocked(j));
    if (!free) {
        DropBody();
        return;
    }
    Rigidbody* rb = _rigid.Get();
    // An existing body is kept, so a loose part that then breaks off carries on with its current
    // motion.
    if (!rb) {
        // Start moving with the car, so the part does not jerk when it comes loose.
        Rigidbody* car = _jointProperties.connectedBody.Get();
        rb = gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->angularDrag = 0.5f;
        Bounds b;
        // The centre of mass is COM if set, else the middle of the part's bounds, else its origin.
        // It is found in world space, as GetPointVelocity below needs it, and converted to local
        // for the body.
        const Vec3 centre =
            COM ? COM->position()
                : (Tarn_GetBounds::Union(transform(), b) ? b.center : transform()->position());
        rb->SetCenterOfMass(transform()->InverseTransformPoint(centre));
        if (car) {
            rb->SetVelocity(car->GetPointVelocity(centre));
            rb->SetAngularVelocity(car->angularVelocity());
        }
        _rigid = rb;
    }
    if (_broken && !_fallenCollider) {
        // A box around the part's mesh, so it lands on the road instead of falling through.
        auto* mf = gameObject()->GetComponent<MeshFilter>();
        if (mf && mf->sharedMesh) {
            const Bounds& mb = mf->sharedMesh->bounds();
            auto* box = gameObject()->AddComponent<BoxCollider>();
            box->SetCenter(mb.center);
            // At least 5 cm on each side, so a flat panel still gets a solid box: 1.2 x 0.01 x 0.8
            // becomes 1.2 x 0.05 x 0.8.
            box->SetSize(glm::max(mb.size(), Vec3(0.05f)));
            _fallenCollider = box;
        }
    }
}

void DetachablePart::DropBody() {
    if (BoxCollider* box = _fallenCollider.Get()) Runtime::Get().Destroy(box);
    _fallenCollider.Reset();
    if (Rigidbody* rb = _rigid.Get()) Runtime::Get().Destroy(rb);
    _rigid.Reset();
}

}  // namespace TarnGame
