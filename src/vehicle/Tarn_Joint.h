#pragma once
// A snapshot of a body part's joint to the car: anchor and axis, the connected body, the six
// motions (the authored freedom the part gets back when it loosens), the limits, and where the
// part sat (local pose and parent) so a repair can put it back and rebuild a lost joint.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {
class Transform;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_Joint {
public:
    using Motion = TarnEngine::ConfigurableJointMotion;

    TarnEngine::Vec3 anchor{0}, axis{1, 0, 0};
    TarnEngine::Ref<TarnEngine::Rigidbody> connectedBody;
    Motion jointMotionAngularX = Motion::Locked, jointMotionAngularY = Motion::Locked,
           jointMotionAngularZ = Motion::Locked;
    Motion jointMotionX = Motion::Locked, jointMotionY = Motion::Locked, jointMotionZ = Motion::Locked;
    TarnEngine::SoftJointLimit linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;
    TarnEngine::Vec3 orgLocalPosition{0};
    TarnEngine::Quat orgLocalRotation{1, 0, 0, 0};
    TarnEngine::Transform* orgParent = nullptr;  // raw: the car's own object, which outlives its parts
    bool taken = false;                          // GetProperties has run

    // Takes everything from the joint and its object.
    void GetProperties(TarnEngine::ConfigurableJoint* joint);
    // Puts the part back under its first parent at its first pose, then restores the joint.
    void SetProperties(TarnEngine::ConfigurableJoint* joint) const;
    // Locks all six motions: the part rides rigidly with the car.
    static void LockPart(TarnEngine::ConfigurableJoint* joint);
    // Gives the joint the snapshot's six motions.
    void FreePart(TarnEngine::ConfigurableJoint* joint) const;
    // Every motion locked.
    static bool IsLocked(const TarnEngine::ConfigurableJoint* joint);
};

}  // namespace TarnGame
