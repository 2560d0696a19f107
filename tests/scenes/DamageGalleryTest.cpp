// The damage gallery as the game runs it: the same crashes wreck both cars (a part hanging or
// off, a wheel off), then the repaired one stands whole on four wheels with every part back in
// place while the other stays wrecked.
#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "vehicle/DetachablePart.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnTest {
namespace {

using namespace TarnEngine;
using namespace TarnGame;

int WheelsOn(Tarn_CarController* car) {
    int n = 0;
    for (TarnWheelCollider* w : car->gameObject()->GetComponentsInChildren<TarnWheelCollider>(true))
        n += w->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

TEST(DamageGallery, TheWreckStaysWreckedAndTheRepairedCarIsWholeAgain) {
    HeadlessHarness h;
    h.LoadScene("DamageGallery");
    h.RunFrames(1);
    auto cars = h.runtime().FindObjectsOfType<Tarn_CarController>();
    ASSERT_EQ(cars.size(), 2u);
    // The wreck stands at +x (screen left), the repaired car at −x.
    Tarn_CarController* wreck = cars[0]->transform()->position().x > 0 ? cars[0] : cars[1];
    Tarn_CarController* fixed = wreck == cars[0] ? cars[1] : cars[0];
    ASSERT_TRUE(h.RunUntil([&] { return !wreck->damage.repaired; }, 3));
    EXPECT_EQ(WheelsOn(wreck), 3);
    EXPECT_TRUE(wreck->ESPBroken);
    EXPECT_GE(wreck->damage.LooseParts() + wreck->damage.DetachedParts(), 3);  // a wheel and two parts
    EXPECT_EQ(WheelsOn(fixed), 3);  // the same crashes, until the repair
    ASSERT_TRUE(h.RunUntil([&] { return fixed->damage.repaired && !fixed->damage.repairNow; }, 4));
    h.RunFrames(10);
    EXPECT_EQ(WheelsOn(fixed), 4);
    EXPECT_FALSE(fixed->ESPBroken);
    EXPECT_EQ(fixed->damage.LooseParts() + fixed->damage.DetachedParts(), 0);
    for (DetachablePart* p : fixed->gameObject()->GetComponentsInChildren<DetachablePart>(true)) {
        EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << p->gameObject()->name;
        EXPECT_TRUE(p->transform()->IsChildOf(fixed->transform())) << p->gameObject()->name;
        EXPECT_FALSE(p->rigid()) << p->gameObject()->name;
    }
    EXPECT_EQ(WheelsOn(wreck), 3);
    EXPECT_FALSE(wreck->damage.repaired);
}

}  // namespace
}  // namespace TarnTest
