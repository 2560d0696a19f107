// A collider's attached body is cached: every change of the parents or of their components
// must reach it, or the collider would push a body it no longer belongs to.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

namespace TarnTest {
namespace {

class AttachedBody : public PhysicsFixture {
public:
    // Public, so that the lambdas in the case table, which are not members, can advance the
    // simulation through the reference they get.
    void Step() { Steps(1); }
};

struct Case {
    const char* change;
    // Gets the car (body), the wheel (child collider) and another body; returns the expected body.
    std::function<Rigidbody*(GameObject* car, GameObject* wheel, GameObject* other, AttachedBody& t)> apply;
};

TEST_F(AttachedBody, FollowsReparentingAndBodiesAddedOrRemoved) {
    const Case cases[] = {
        {"nothing", [](GameObject* car, GameObject*, GameObject*,
                       AttachedBody&) { return car->GetComponent<Rigidbody>(); }},
        {"reparented under another body",
         [](GameObject*, GameObject* wheel, GameObject* other, AttachedBody&) {
             wheel->transform.SetParent(&other->transform);
             return other->GetComponent<Rigidbody>();
         }},
        {"made a root",
         [](GameObject*, GameObject* wheel, GameObject*, AttachedBody&) {
             wheel->transform.SetParent(nullptr);
             return static_cast<Rigidbody*>(nullptr);
         }},
        {"parent's body destroyed",
         [](GameObject* car, GameObject*, GameObject*, AttachedBody& t) {
             Destroy(car->GetComponent<Rigidbody>());
             // The step gives the destruction time to take effect before the collider is asked for
             // its body.
             t.Step();
             return static_cast<Rigidbody*>(nullptr);
         }},
        {"own body added", [](GameObject*, GameObject* wheel, GameObject*,
                              AttachedBody&) { return wheel->AddComponent<Rigidbody>(); }},
        {"body destroyed then one added again",
         [](GameObject* car, GameObject*, GameObject*, AttachedBody& t) {
             Destroy(car->GetComponent<Rigidbody>());
             // Stepping between the two keeps them apart: the old body goes first, then the
             // collider has to pick up a different one on the same object.
             t.Step();
             return car->AddComponent<Rigidbody>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* car = Box("Car", {0, 5, 0});
        GameObject* wheel = GameObject::Create("Wheel", car);
        auto* col = wheel->AddComponent<SphereCollider>();
        GameObject* other = Box("Other", {10, 5, 0});
        Steps(1);
        // This read also fills the cache before the change. Without it the first read after the
        // change could be worked out afresh, and a missed invalidation would go unnoticed.
        ASSERT_EQ(col->attachedRigidbody(), car->GetComponent<Rigidbody>());
        Rigidbody* want = c.apply(car, wheel, other, *this);
        // Asked before any further step, so the change itself must have reached the collider; the
        // second check shows that a step does not bring the old body back.
        EXPECT_EQ(col->attachedRigidbody(), want);
        Steps(1);
        EXPECT_EQ(col->attachedRigidbody(), want);
        Destroy(car);
        Destroy(other);
        // Only the case that made the wheel a root leaves it without a parent, so only there is it
        // destroyed by itself. The step after it clears the scene for the next case, which reuses
        // the same positions.
        if (wheel->transform.parent() == nullptr) Destroy(wheel);
        Steps(1);
    }
}

}  // namespace
}  // namespace TarnTest
