/*
 * Keeps a snapshot of a joint and its part's place, so that the part can be put back later.
 * GetProperties takes the snapshot, SetProperties restores it, and LockPart and FreePart switch
 * the motions in between.
 */
#include "vehicle/Tarn_Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_Joint::GetProperties(ConfigurableJoint* joint) {
    if (!joint) return;
    anchor = joint->anchor();
    axis = joint->axis();
    connectedBody = joint->connectedBody();
    jointMotionX = joint->xMotion();
    jointMotionY = joint->yMotion();
    jointMotionZ = joint->zMotion();
    jointMotionAngularX = joint->angularXMotion();
    jointMotionAngularY = joint->angularYMotion();
    jointMotionAngularZ = joint->angularZMotion();
    linearLimit = joint->linearLimit();
    lowAngularXLimit = joint->lowAngularXLimit();
    highAngularXLimit = joint->highAngularXLimit();
    angularYLimit = joint->angularYLimit();
    angularZLimit = joint->angularZLimit();
    Transform* t = joint->transform();
    orgLocalPosition = t->localPosition();
    orgLocalRotation = t->localRotation();
    orgParent = t->parent();
    // Set last, and SetProperties does nothing until it is set.
    taken = true;
}

void Tarn_Joint::SetProperties(ConfigurableJoint* joint) const {
    if (!joint || !taken) return;
    Transform* t = joint->transform();
    // The parent comes first because the saved position and rotation are local to it.
    if (t->parent() != orgParent) t->SetParent(orgParent, false);
    t->SetLocalPosition(orgLocalPosition);
    t->SetLocalRotation(orgLocalRotation);
    if (Rigidbody* rb = joint->gameObject()->GetComponent<Rigidbody>()) {
        // Stops the part, so that it doesn't carry its old motion into the restored pose.
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    }
    joint->SetConnectedBody(connectedBody.Get());
    joint->SetAnchor(anchor);
    joint->SetAxis(axis);
    // Brings back the saved motions, which also undoes an earlier LockPart.
    FreePart(joint);
    joint->SetLinearLimit(linearLimit);
    joint->SetLowAngularXLimit(lowAngularXLimit);
    joint->SetHighAngularXLimit(highAngularXLimit);
    joint->SetAngularYLimit(angularYLimit);
    joint->SetAngularZLimit(angularZLimit);
}

// Leaves the snapshot alone, so FreePart can restore the former motions.
void Tarn_Joint::LockPart(ConfigurableJoint* joint) {
    if (!joint) return;
    for (int i = 0; i < 6; ++i) joint->SetMotion(i, Motion::Locked);
}

// Needs an earlier GetProperties, since the motions come from its snapshot.
void Tarn_Joint::FreePart(ConfigurableJoint* joint) const {
    if (!joint) return;
    joint->SetXMotion(jointMotionX);
    joint->SetYMotion(jointMotionY);
    joint->SetZMotion(jointMotionZ);
    joint->SetAngularXMotion(jointMotionAngularX);
    joint->SetAngularYMotion(jointMotionAngularY);
    joint->SetAngularZMotion(jointMotionAngularZ);
}

// One unlocked motion out of the six is enough for false, and a null joint also counts as not
// locked.
bool Tarn_Joint::IsLocked(const ConfigurableJoint* joint) {
    if (!joint) return false;
    for (int i = 0; i < 6; ++i)
        if (joint->motion(i) != Motion::Locked) return false;
    return true;
}

}  // namespace TarnGame
