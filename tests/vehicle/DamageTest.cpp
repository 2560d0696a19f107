// Damage and repair of a car: the impulse scale, dents that stay within bounds and on this car's
// own mesh copy, wheels knocked out of line and off, body parts that loosen, fall off and hide,
// lamps that break, and the repair that brings it all back (fast and gliding).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "vehicle/DetachablePart.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_GetBounds.h"
#include "vehicle/Tarn_RepairStation.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using PT = DetachablePartType;

// A hit on the car at a world point with an impulse of J N·s, as the physics reports it.
Collision Hit(GameObject* other, const Vec3& point, float j) {
    Collision c;
    c.gameObject = other;
    c.impulse = Vec3(j, 0, 0);
    c.relativeVelocity = Vec3(0, 0, -10);
    ContactPoint p;
    p.point = point;
    c.contacts.push_back(p);
    return c;
}

DetachablePart* PartOf(Tarn_CarController* car, PT type, int nth = 0) {
    for (DetachablePart* p : car->gameObject()->GetComponentsInChildren<DetachablePart>(true))
        if (p->partType == type && nth-- == 0) return p;
    return nullptr;
}

Vec3 CentreOf(DetachablePart* p) {
    Bounds b;
    EXPECT_TRUE(p->HitBounds(b));
    return b.center;
}

struct DamageWorld : VehicleWorld {
    Tarn_CarController* car = nullptr;
    DamageWorld() {
        car = Spawn();
        Frames(3);  // starts, and the parts lock one step later
        car->damage.Initialize(car);
    }
    void Strike(const Vec3& at, float j) { car->damage.OnCollision(Hit(ground, at, j)); }
    // Runs the car's per-frame damage work for n frames.
    void Tick(int n = 1) { Frames(n); }
};

struct ImpulseCase {
    float j;       // N·s
    float scaled;  // what the damage model works with
};
class ImpulseScale : public ::testing::TestWithParam<ImpulseCase> {};
TEST_P(ImpulseScale, PartsLoseFivePerUnitAndLampsTen) {
    const ImpulseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Damage::ScaleImpulse(c.j), c.scaled);
    DamageWorld w;
    DetachablePart* bumper = PartOf(w.car, PT::Bumper_F);
    ASSERT_TRUE(bumper);
    TarnLight* lamp = nullptr;
    for (TarnLight* l : w.car->gameObject()->GetComponentsInChildren<TarnLight>())
        if (l->lightType == TarnLight::LightType::HeadLight) lamp = l;
    ASSERT_TRUE(lamp);
    const float before = bumper->strength;
    w.Strike(CentreOf(bumper), c.j);  // on the part: the whole impulse
    EXPECT_NEAR(bumper->strength, before - 5 * c.scaled, 1e-3f);
    w.Strike(lamp->transform()->position(), c.j);
    EXPECT_NEAR(lamp->strength, std::max(0.0f, 100 - 10 * c.scaled), 1e-3f);
    EXPECT_EQ(w.car->damage.repaired, c.scaled == 0);
}
INSTANTIATE_TEST_SUITE_P(Table, ImpulseScale,
                         ::testing::Values(ImpulseCase{4999, 0}, ImpulseCase{5000, 0.5f},
                                           ImpulseCase{50000, 5}, ImpulseCase{200000, 10}));

// Random hits all over the car: no vertex ever ends farther than the maximum from where it
// started, a hit moves nothing outside its radius, and a copy of the same car is untouched.
TEST(Dent, RandomHitsStayWithinTheMaximumAndTheRadiusOnThisCarsOwnMeshes) {
    VehicleWorld w;
    CarBuildOptions inactive;
    inactive.activate = false;
    Tarn_CarController* model =
        CarFactory::BuildFromFile(CarFile("sedan"), Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0), inactive);
    GameObject* a = Runtime::Get().Instantiate(model->gameObject(), Vec3(20, 0.05f, 20), Quat(1, 0, 0, 0));
    GameObject* b = Runtime::Get().Instantiate(model->gameObject(), Vec3(-20, 0.05f, 20), Quat(1, 0, 0, 0));
    a->SetActive(true);
    b->SetActive(true);
    w.Frames(3);
    auto* car = a->GetComponent<Tarn_CarController>();
    Damage& d = car->damage;
    d.partDamage = d.wheelDamage = d.lightDamage = false;
    d.rng.Seed(7);
    d.Initialize(car);
    ASSERT_GE(d.meshFilters.size(), 5u);  // body, windows, cargo-less panels...
    // Wheel meshes are not dented with the body.
    for (auto& ref : d.meshFilters) EXPECT_EQ(ref->gameObject()->name.find("Model"), std::string::npos);
    auto* otherBody = b->transform.Find("Body")->gameObject()->GetComponent<MeshFilter>();
    const std::vector<Vec3> otherBefore = otherBody->sharedMesh->vertices();
    d.CheckMeshData();
    const auto original = d.originalMeshData;

    Rng rng(11);
    Bounds box;
    ASSERT_TRUE(Tarn_GetBounds::Union(car->transform(), box));
    for (int hit = 0; hit < 60; ++hit) {
        const Vec3 at(rng.Range(box.min().x, box.max().x), rng.Range(box.min().y, box.max().y),
                      rng.Range(box.min().z, box.max().z));
        const auto before = d.damagedMeshData;
        car->damage.OnCollision(Hit(w.ground, at, rng.Range(5000.0f, 150000.0f)));
        for (size_t m = 0; m < d.meshFilters.size(); ++m) {
            Transform* t = d.meshFilters[m]->transform();
            const Vec3 c = t->InverseTransformPoint(at);
            const auto& now = d.damagedMeshData[m].meshVerts;
            for (size_t k = 0; k < now.size(); ++k) {
                ASSERT_LE(glm::length(now[k] - original[m].meshVerts[k]), d.maximumDamage + 1e-4f);
                if (glm::length(c - before[m].meshVerts[k]) > d.damageRadius)
                    ASSERT_EQ(now[k], before[m].meshVerts[k]) << "mesh " << m << " vertex " << k;
            }
        }
        w.Frames(1);
    }
    // The real meshes took the targets, on this car's own copies only.
    float moved = 0;
    for (size_t m = 0; m < d.meshFilters.size(); ++m) {
        MeshFilter* mf = d.meshFilters[m].Get();
        EXPECT_TRUE(mf->HasOwnMesh());
        for (size_t k = 0; k < original[m].meshVerts.size(); ++k)
            moved = std::max(moved, glm::length(mf->sharedMesh->vertices()[k] - original[m].meshVerts[k]));
    }
    EXPECT_GT(moved, 0.05f);
    EXPECT_EQ(otherBody->sharedMesh->vertices(), otherBefore);
    EXPECT_FALSE(otherBody->HasOwnMesh());
    auto* modelBody = model->transform()->Find("Body")->gameObject()->GetComponent<MeshFilter>();
    EXPECT_EQ(modelBody->sharedMesh->vertices(), otherBefore);
}

TEST(WheelDamage, PushedPastAQuarterMetreTheWheelComesOffAndRepairBringsItBack) {
    DamageWorld w;
    w.car->damage.partDamage = false;  // the wheel alone
    TarnWheelCollider* wheel = w.car->FrontLeftWheelCollider;
    const Vec3 rest = wheel->transform()->localPosition();
    Bounds b;
    ASSERT_TRUE(Tarn_GetBounds::Union(wheel->wheelModel, b));
    const Vec3 at = b.center + Vec3(-b.extents.x, 0, 0);  // the tyre's outer face
    w.Strike(at, 100000);
    w.Tick();
    // 10 / 50 = 0.2 m inward: out of line but still on.
    EXPECT_NEAR(glm::length(wheel->transform()->localPosition() - rest), 0.2f, 0.02f);
    EXPECT_TRUE(wheel->gameObject()->activeSelf());
    EXPECT_FALSE(w.car->ESPBroken);
    w.Strike(at, 100000);
    w.Tick();
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    EXPECT_TRUE(w.car->ESPBroken);
    EXPECT_EQ(w.car->damage.DetachedParts(), 1);
    // A free copy of the tyre falls away with a body and a convex hull.
    GameObject* lost = w.runtime.Find(wheel->wheelModel->gameObject()->name + " (lost)");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->GetComponent<Rigidbody>());
    Transform* hull = lost->transform.Find("Mesh Collider");
    ASSERT_TRUE(hull);
    ASSERT_TRUE(hull->gameObject()->GetComponent<MeshCollider>());
    EXPECT_TRUE(hull->gameObject()->GetComponent<MeshCollider>()->convex());
    EXPECT_TRUE(w.car->damage.IsOwnDebris(hull->gameObject()));
    EXPECT_EQ(lost->tag, "Untagged");
    w.car->Repair();
    w.Tick();
    EXPECT_TRUE(wheel->gameObject()->activeSelf());
    EXPECT_FALSE(w.car->ESPBroken);
    EXPECT_LT(glm::length(wheel->transform()->localPosition() - rest), 0.002f);
    EXPECT_TRUE(w.car->damage.repaired);
    EXPECT_FALSE(w.car->damage.repairNow);
}

TEST(PartDamage, LoosensAtThirteenFallsOffAtTwentyAndHidesFiveSecondsLater) {
    DamageWorld w;
    DetachablePart* hood = PartOf(w.car, PT::Hood);
    ASSERT_TRUE(hood && hood->joint());
    hood->strength = hood->orgStrength = 100;  // a part's own defaults, not the car kit's
    hood->loosePoint = 35;
    hood->detachPoint = 0;
    EXPECT_TRUE(Tarn_Joint::IsLocked(hood->joint()));
    EXPECT_FALSE(hood->rigid());  // a whole part costs the physics nothing
    Transform* parent = hood->transform()->parent();
    const Vec3 pose = hood->transform()->localPosition();
    hood->OnCollision(12.9f);
    EXPECT_FALSE(hood->loose());
    hood->OnCollision(0.1f);  // 13 in all: 100 − 65 = 35
    EXPECT_TRUE(hood->loose());
    EXPECT_EQ(hood->joint()->angularXMotion(), ConfigurableJointMotion::Limited);
    EXPECT_TRUE(hood->rigid());
    EXPECT_EQ(w.car->damage.LooseParts(), 1);
    w.Seconds(1);
    hood->OnCollision(7);  // 20 in all
    EXPECT_TRUE(hood->broken());
    EXPECT_EQ(hood->transform()->parent(), nullptr);
    EXPECT_EQ(w.car->damage.DetachedParts(), 1);
    EXPECT_TRUE(w.car->damage.IsOwnDebris(hood->gameObject()));
    hood->OnCollision(5);  // a fallen part takes no more damage
    EXPECT_FLOAT_EQ(hood->strength, 0);
    w.Seconds(4.8);
    EXPECT_TRUE(hood->gameObject()->activeSelf());
    w.Seconds(0.4);
    EXPECT_FALSE(hood->gameObject()->activeSelf());
    // Repair after the hide: back on its hinge, whole and locked.
    w.car->damage.repaired = false;
    w.car->Repair();
    w.Tick();
    EXPECT_TRUE(hood->gameObject()->activeSelf());
    EXPECT_FALSE(hood->broken());
    EXPECT_FLOAT_EQ(hood->strength, 100);
    ASSERT_TRUE(hood->joint());
    EXPECT_TRUE(Tarn_Joint::IsLocked(hood->joint()));
    EXPECT_EQ(hood->transform()->parent(), parent);
    EXPECT_LT(glm::length(hood->transform()->localPosition() - pose), 1e-4f);
    w.Tick(2);
    EXPECT_FALSE(hood->rigid());
    // And it takes damage again.
    hood->OnCollision(13);
    EXPECT_TRUE(hood->loose());
}

TEST(PartDamage, ARepairWithinTheHideDelayIsNotUndoneByTheHide) {
    DamageWorld w;
    DetachablePart* door = PartOf(w.car, PT::Door);
    ASSERT_TRUE(door);
    w.Strike(CentreOf(door), 100000);
    w.Strike(CentreOf(door), 100000);  // 2 × 10 × 5 = 100
    EXPECT_TRUE(door->broken());
    w.Seconds(2);
    w.car->Repair();
    w.Tick();
    EXPECT_FALSE(door->broken());
    w.Seconds(6);
    EXPECT_TRUE(door->gameObject()->activeSelf());
    EXPECT_FALSE(door->broken());
}

TEST(PartDamage, DamageDataSumsPerTypeAndAveragesTypesWithSeveralParts) {
    DamageWorld w;
    DetachablePart* left = PartOf(w.car, PT::Door, 0);
    DetachablePart* right = PartOf(w.car, PT::Door, 1);
    DetachablePart* bumper = PartOf(w.car, PT::Bumper_F);
    ASSERT_TRUE(left && right && bumper);
    left->OnCollision(4);    // −20
    right->OnCollision(2);   // −10
    bumper->OnCollision(3);  // −15
    w.Tick();
    const DamageData& data = w.car->damage.damageData;
    EXPECT_FLOAT_EQ(data.GetPercentage(PT::Door), 15);
    EXPECT_FLOAT_EQ(data.GetPercentage(PT::Bumper_F), 15);
    EXPECT_FLOAT_EQ(data.GetPercentage(PT::Bumper_R), 0);
    EXPECT_FLOAT_EQ(DamageData{}.GetPercentage(PT::Door), 0);
}

TEST(Deformation, AccurateModeGlidesForOneSecondThenStops) {
    DamageWorld w;
    Damage& d = w.car->damage;
    d.deformationMode = Damage::DeformationMode::Accurate;
    d.randomizeVertices = 0;
    DetachablePart* bumper = PartOf(w.car, PT::Bumper_F);
    MeshFilter* mf = bumper->gameObject()->GetComponent<MeshFilter>();
    size_t index = 0;
    for (size_t i = 0; i < d.meshFilters.size(); ++i)
        if (d.meshFilters[i].Get() == mf) index = i;
    w.Strike(CentreOf(bumper), 40000);
    auto gap = [&] {
        float g = 0;
        for (size_t k = 0; k < mf->sharedMesh->vertices().size(); ++k)
            g = std::max(g,
                         glm::length(mf->sharedMesh->vertices()[k] - d.damagedMeshData[index].meshVerts[k]));
        return g;
    };
    const float start = gap();
    EXPECT_GT(start, 0.1f);
    w.Tick(1);
    EXPECT_LT(gap(), start);
    EXPECT_GT(gap(), 0.5f * start);  // a glide, not a jump
    w.Seconds(1.1);
    EXPECT_FALSE(d.deformingNow());
    const float stopped = gap();
    EXPECT_GT(stopped, 0);  // it stopped short of the target
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(gap(), stopped);

    // A hit during a gliding repair cancels it.
    w.car->Repair();
    w.Tick(2);
    EXPECT_TRUE(d.repairNow);
    w.Strike(CentreOf(bumper), 6000);
    EXPECT_FALSE(d.repairNow);
    EXPECT_FALSE(d.repaired);
}

TEST(RepairStation, DrivingInRepairsTheCarAndLeavingRequestsItAgain) {
    DamageWorld w;
    w.Strike(w.car->transform()->position() + Vec3(0, 0.6f, 2.3f), 120000);
    w.Tick();
    ASSERT_FALSE(w.car->damage.repaired);
    GameObject* station = GameObject::Create("Repair Station");
    station->transform.SetPosition(w.car->transform()->position() + Vec3(0, 1, 0));
    auto* box = station->AddComponent<BoxCollider>();
    box->SetSize(Vec3(8, 3, 8));
    box->SetIsTrigger(true);
    auto* rs = station->AddComponent<Tarn_RepairStation>();
    ASSERT_TRUE(w.Until([&] { return w.car->damage.repaired; }, 1.0));
    EXPECT_EQ(rs->target(), w.car);
    EXPECT_EQ(w.car->damage.LooseParts() + w.car->damage.DetachedParts(), 0);
    // Out of the station: asked again, the target cleared.
    w.car->rigid()->SetPosition(w.car->transform()->position() + Vec3(30, 0, 0));
    w.car->damage.repaired = false;
    ASSERT_TRUE(w.Until([&] { return rs->target() == nullptr; }, 1.0));
    EXPECT_TRUE(w.car->damage.repaired || w.car->damage.repairNow);
}

}  // namespace
}  // namespace TarnTest
