// The old-style hitch between the simple car and a yard trailer: only the car's
// "Connect_Trigger" hitches, once; the chain above the hitch moves on, the joint takes the car,
// the trailer goes under the car and its wheels creep, the camera manager shows camera 0 again,
// the car's lamps and turn-signal guide move onto the trailer's lamps; then the car tows it.
#include <gtest/gtest.h>

#include "controls/CameraManager.h"
#include "levels/CheckpointManager.h"
#include "levels/FlashLight.h"
#include "levels/Trailer.h"
#include "levels/TrailerConnection.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/LegacyCar.h"
#include "scenes/YardTrailer.h"
#include "vehicle/TrailerSetup.h"
#include "vehicle/VehicleFixture.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnTest {
namespace {

using namespace TarnGame::Game;
using TarnGame::Scenes::BuildLegacyCar;
using TarnGame::Scenes::BuildLegacyCarKit;
using TarnGame::Scenes::BuildYardTrailer;

class Gate : public ComponentT<Gate, CheckpointChecker> {};

Light* Lamp(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<Light>(LightType::Point);
}

// A level chain holding the trailer (coupler towards +z at z = 3.2), the simple car facing +z
// with its hitch `gap` metres ahead of the coupler, a turn-signal guide on the car and a camera
// manager that shows its second camera, as while backing up to a trailer.
struct Yard {
    VehicleWorld w;
    CheckpointManager* chain = nullptr;
    Trailer* trailer = nullptr;
    Ref<TrailerConnection> hitch;
    VehicleController2017* car = nullptr;
    FlashLight* guide = nullptr;
    CameraManager* cameras = nullptr;
    std::vector<Light*> carBrakes;

    explicit Yard(float gap = 0.8f) {
        GameObject* level = GameObject::Create("Level");
        chain = level->AddComponent<CheckpointManager>();
        for (const char* name : {"Hitch", "Spot"})
            chain->_checkpoints.push_back(GameObject::Create(name, level)->AddComponent<Gate>());
        const TrailerSetup setup = TrailerSetup::LoadFromFile(AssetsDir() + "/vehicles/trailer.json");
        trailer = BuildYardTrailer(setup, Vec3(0, 0.02f, 0), Quat(1, 0, 0, 0), &level->transform);
        hitch = trailer->gameObject()->GetComponentInChildren<TrailerConnection>();
        const float coupler = setup.Coupler().z;
        TarnGame::Scenes::LegacyCarSpec spec;
        spec.engineUpgrades = {spec.enginePower};
        spec.speedUpgrades = {spec.maxSpeed};
        spec.brakeUpgrades = {spec.brakePower};
        car = BuildLegacyCar(spec, BuildLegacyCarKit(), Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        const float hitchBack = -car->transform()->Find(TrailerConnection::kTriggerName)->localPosition().z;
        car->transform()->SetPosition(Vec3(0, 0.05f, coupler + gap + hitchBack));
        for (auto& l : car->brakeLights) carBrakes.push_back(l.Get());
        guide = car->gameObject()->AddComponent<FlashLight>();
        guide->flashLights = {Lamp("Left", car->gameObject()), Lamp("Right", car->gameObject())};
        for (const char* name : {"Main Camera", "Hitch Camera"})
            GameObject::Create(name)->AddComponent<Camera>();
        cameras = GameObject::Create("Cameras")->AddComponent<CameraManager>();
        cameras->camerasName = {"Main Camera", "Hitch Camera"};
        w.Frames(2);
        cameras->ActivateCam(1);
        cameras->canChangeCamera = false;
        w.Seconds(1);  // settle on the wheels
        car->canControll = true;
    }
    ConfigurableJoint* joint() const { return trailer->gameObject()->GetComponent<ConfigurableJoint>(); }
    Vec3 CouplerGap() const {
        return trailer->transform()->Find("Coupler")->position() -
               car->transform()->Find(TrailerConnection::kTriggerName)->position();
    }
    bool Reverse(float seconds) {
        return w.Until(
            [&] {
                car->Move(-0.4f, 0, false);
                return trailer->isActive;
            },
            seconds);
    }
};

TEST(YardHitch, OnlyTheCarsConnectTriggerHitchesAndOnlyOnce) {
    Yard y;
    // Another trigger over the coupler is not the car's hitch.
    GameObject* other = GameObject::Create("Bumper");
    other->transform.SetPosition(y.trailer->transform()->Find("Coupler")->position());
    auto* box = other->AddComponent<BoxCollider>();
    box->SetSize(Vec3(1));
    box->SetIsTrigger(true);
    y.w.Seconds(0.5);
    EXPECT_FALSE(y.trailer->isActive);
    EXPECT_EQ(y.joint()->connectedBody(), nullptr);
    EXPECT_EQ(y.chain->CurrentCheckpoint(), 0);
    for (auto& wheel : y.trailer->Wheel_Colliders) EXPECT_EQ(wheel->motorTorque, 0);

    const std::vector<Ref<Light>> brakes = y.hitch->brakeLights, reverse = y.hitch->reverseLights,
                                  flashes = y.hitch->flashLights;
    const Ref<AudioSource> clunk = y.hitch->connectionSound;
    ASSERT_TRUE(y.Reverse(4));
    EXPECT_EQ(y.chain->CurrentCheckpoint(), 1);
    EXPECT_EQ(y.joint()->connectedBody(), y.car->rigid.Get());
    EXPECT_EQ(y.trailer->transform()->parent(), y.car->transform());
    EXPECT_EQ(y.cameras->ShownCamera(), 0);
    EXPECT_TRUE(y.cameras->canChangeCamera);
    EXPECT_TRUE(clunk && clunk->isPlaying());
    EXPECT_EQ(y.hitch.Get(), nullptr) << "the hitch removes itself";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(y.car->brakeLights[i].Get(), brakes[i].Get()) << i;
        EXPECT_EQ(y.car->reverseLights[i].Get(), reverse[i].Get()) << i;
        EXPECT_EQ(y.guide->flashLights[i].Get(), flashes[i].Get()) << i;
    }
    EXPECT_EQ(y.guide->tLeft, flashes[0]->transform());
    // Hitched wheels on the ground creep at 0.5 N·m.
    for (auto& wheel : y.trailer->Wheel_Colliders) {
        ASSERT_TRUE(wheel->isGrounded());
        EXPECT_EQ(wheel->motorTorque, Trailer::kCreepTorque);
    }
}

TEST(YardHitch, TwoContactsInOneStepHitchOnce) {
    Yard y(3);
    Collider* carSide =
        y.car->transform()->Find(TrailerConnection::kTriggerName)->gameObject()->GetComponent<Collider>();
    y.hitch->OnTriggerEnter(carSide);
    y.hitch->OnTriggerEnter(carSide);  // before the deferred removal
    EXPECT_EQ(y.chain->CurrentCheckpoint(), 1);
    EXPECT_TRUE(y.trailer->isActive);
}

TEST(YardHitch, TheCarsBrakeAndReverseLampsLightTheTrailersAndTheCarTowsIt) {
    Yard y;
    ASSERT_TRUE(y.Reverse(4));
    y.w.Frames(2);
    // Backing up: the trailer's reverse lamp is lit, its brake lamps dark.
    y.car->Move(-0.4f, 0, false);
    y.w.Seconds(0.3);
    EXPECT_EQ(y.car->reverseLights[0]->intensity, 1);
    // Pulling away: trailer and car go together, coupler on the hitch.
    const Vec3 start = y.trailer->transform()->position();
    ASSERT_TRUE(y.w.Until(
        [&] {
            y.car->Move(1, 0, false);
            return glm::length(y.trailer->transform()->position() - start) > 6;
        },
        8));
    EXPECT_LT(glm::length(y.CouplerGap()), 0.6f);
    // Braking against the motion lights the trailer's brake lamps, not the car's hidden ones.
    y.car->Move(-1, 0, false);
    y.w.Frames(3);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(y.car->brakeLights[i]->intensity, 1) << i;
        if (y.carBrakes[i]) EXPECT_EQ(y.carBrakes[i]->intensity, 0) << i;
    }
}

TEST(YardHitch, SetActiveSwitchesTheGuideAndTheCollisionOfTheHitchedBodies) {
    Yard y;
    auto* guide = y.trailer->gameObject()->AddComponent<FlashLight>();
    for (bool on : {true, false}) {
        y.trailer->SetActive(on);
        EXPECT_EQ(y.trailer->isActive, on);
        EXPECT_EQ(guide->isActive, on);
        EXPECT_EQ(y.joint()->enableCollision(), on);
    }
}

}  // namespace
}  // namespace TarnTest
