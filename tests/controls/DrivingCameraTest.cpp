// The driving camera on a real car: the mode cycle against the mounts and rigs present, the
// chase view's field of view, look-back, the pause freeze, the impact kick and occlusion.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CinematicCamera.h"
#include "controls/FixedCamera.h"
#include "controls/InputManager.h"
#include "controls/Tarn_Camera.h"
#include "platform/render/Camera.h"
#include "vehicle/Tarn_GetBounds.h"
#include "vehicle/VehicleFixture.h"
#include "vehicle/WheelCamera.h"

namespace TarnTest {
namespace {

using Mode = Tarn_Camera::CameraMode;

// Tests run the driving camera against a spawned car and measure where it stands, where it looks
// and what field of view it aims for. MakeRig builds the camera with its view as a child, and
// SetTarget attaches it to the car. Input events, car state or a made-up collision then act on it
// while frames run. Tests that need exact readings disable the car component, so that its own
// update does not overwrite them. InputManager and the time scale are global and are reset around
// each test.
struct Rig {
    Tarn_Camera* camera = nullptr;
    Camera* view = nullptr;
};

// The child with the Camera is created before Tarn_Camera is added, so it is already there when
// that component starts. The default position lies away from the origin, so the camera has to move
// to reach the car.
Rig MakeRig(const Vec3& at = Vec3(20, 3, 10)) {
    GameObject* go = GameObject::Create("Driving Camera");
    go->transform.SetPosition(at);
    GameObject* v = GameObject::Create("Main Camera", go);
    Rig r;
    r.view = v->AddComponent<Camera>();
    r.camera = go->AddComponent<Tarn_Camera>();
    return r;
}

class DrivingCamera : public ::testing::Test {
protected:
    void SetUp() override { InputManager::Reset(); }
    void TearDown() override {
        InputManager::Reset();
        // The pause test leaves the time scale at 0, which would freeze the tests after it.
        Time::SetTimeScale(1);
    }
};

struct CycleCase {
    const char* name;
    bool wheelMount, fixedRig, cinematicRig, top, allOff;
    std::vector<Mode> presses;  // modes after each press
};

class CameraCycle : public DrivingCamera, public ::testing::WithParamInterface<CycleCase> {};

// The full cycle runs FPS, WHEEL, FIXED, CINEMATIC, TOP and back to TPS. A mode that is switched
// off or has no mount or rig is passed over within the same press, so with the hood alone the
// presses give FPS, TPS, FPS. With everything off the camera stays in TPS.
TEST_P(CameraCycle, SkipsModesTheCarOrSceneCannotShow) {
    const CycleCase& c = GetParam();
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    if (!c.wheelMount)
        if (auto* m = car->gameObject()->GetComponentInChildren<WheelCamera>(true)) Destroy(m->gameObject());
    if (c.fixedRig) GameObject::Create("Fixed")->AddComponent<FixedCamera>();
    if (c.cinematicRig) GameObject::Create("Cinematic")->AddComponent<CinematicCamera>();
    // Lets the removed mount disappear and the new rigs start before the camera is given its
    // target.
    w.Frames(1);
    rig.camera->useTopCameraMode = c.top;
    // Comes after the top flag is set from the case, so it overrides it: the "every mode off" row
    // has top set to true and still must not show it.
    if (c.allOff)
        rig.camera->useHoodCameraMode = rig.camera->useWheelCameraMode = rig.camera->useFixedCameraMode =
            rig.camera->useCinematicCameraMode = rig.camera->useTopCameraMode = false;
    rig.camera->SetTarget(car);
    std::vector<Mode> seen;
    for (size_t i = 0; i < c.presses.size(); ++i) {
        InputManager::OnChangeCamera.Raise();
        w.Frames(1);
        seen.push_back(rig.camera->cameraMode);
    }
    EXPECT_EQ(seen, c.presses) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraCycle,
    ::testing::Values(
        CycleCase{"hood only", false, false, false, false, false, {Mode::FPS, Mode::TPS, Mode::FPS}},
        CycleCase{"hood and wheel", true, false, false, false, false, {Mode::FPS, Mode::WHEEL, Mode::TPS}},
        CycleCase{"every rig",
                  true,
                  true,
                  true,
                  true,
                  false,
                  {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}},
        CycleCase{"every mode off", true, true, true, true, true, {Mode::TPS, Mode::TPS}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so the spaces
        // have to be replaced.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

struct FovCase {
    float kmh;
    bool nos;
    float expected;
};

class ChaseFov : public DrivingCamera, public ::testing::WithParamInterface<FovCase> {};

// The target runs from 40 degrees at rest to 60 at 150 km/h and stays there: 75 km/h is halfway,
// so 40 + 0.5 × 20 = 50. Nitrous adds more the faster the car goes, 15 degrees at 75 km/h and 30
// at 150, giving 65 and 90.
TEST_P(ChaseFov, WidensWithSpeedAndNitrous) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    car->SetEnabled(false);  // hold the read-outs the camera follows
    car->speed = GetParam().kmh;
    car->boostInput = GetParam().nos ? 1.0f : 0.0f;
    w.Frames(1);
    EXPECT_NEAR(rig.camera->targetFieldOfView(), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ChaseFov,
                         ::testing::Values(FovCase{0, false, 40}, FovCase{75, false, 50},
                                           FovCase{150, false, 60}, FovCase{220, false, 60},
                                           FovCase{150, true, 90}, FovCase{75, true, 65}));

// Drops the height, so that the camera's downward tilt does not lower the dot products below. The
// vector needs some horizontal part, or there is no direction left to normalise.
Vec3 Flat(const Vec3& v) {
    return Vector3::Normalized(Vec3(v.x, 0, v.z));
}

TEST_F(DrivingCamera, FollowsBehindTheCarAndLooksBackInOneStep) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    w.Seconds(3.5);  // the chase distance has been fitted to the car
    Transform* cam = rig.camera->transform();
    const Vec3 fwd = Flat(car->transform()->forward());
    // For unit vectors the dot product is the cosine of the angle between them, so more than 0.95
    // means within about 18 degrees of the car's heading. In the next check the offset is not
    // normalised, so -2 means two metres behind.
    EXPECT_GT(glm::dot(Flat(cam->forward()), fwd), 0.95f);
    EXPECT_LT(glm::dot(cam->position() - car->transform()->position(), fwd), -2.0f);  // behind
    EXPECT_NEAR(rig.camera->TPSDistance, 2.8f * Tarn_GetBounds::MaxBoundsExtent(car->transform()), 1e-3f);

    InputManager::OnLookBack.Raise(true);
    // A single frame is enough for looking back, so a smoothed turn would fail here. Letting go is
    // the opposite case: after one frame the view must still point backwards, and three seconds
    // later it must point ahead again.
    w.Frames(1);
    EXPECT_LT(glm::dot(Flat(cam->forward()), fwd), -0.95f);
    EXPECT_GT(glm::dot(cam->position() - car->transform()->position(), fwd), 2.0f);  // now in front
    InputManager::OnLookBack.Raise(false);
    w.Frames(1);
    EXPECT_LT(glm::dot(Flat(cam->forward()), fwd), 0.0f);  // returns smoothly, not at once
    w.Seconds(3);
    EXPECT_GT(glm::dot(Flat(cam->forward()), fwd), 0.95f);
}

TEST_F(DrivingCamera, StandsStillWhileTheGameIsPaused) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    Drive(1);
    w.Seconds(2);
    Time::SetTimeScale(0);
    const Vec3 p = rig.camera->transform()->position();
    const Quat q = rig.camera->transform()->rotation();
    w.Frames(20);
    // Compared without a tolerance, so with time stopped the follow smoothing may not move the
    // camera by even a rounding step over the 20 frames.
    EXPECT_EQ(rig.camera->transform()->position(), p);
    EXPECT_EQ(rig.camera->transform()->rotation(), q);
}

TEST_F(DrivingCamera, ReversingTurnsTheViewAroundAndAirborneItAlmostFreezes) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    w.Seconds(1);
    car->SetEnabled(false);  // hold the gear and ground state the camera reads
    Transform* cam = rig.camera->transform();
    const Vec3 fwd = Flat(car->transform()->forward());
    car->direction = -1;
    w.Seconds(2.5);
    EXPECT_LT(glm::dot(Flat(cam->forward()), fwd), -0.9f);  // facing the way the car backs
    car->direction = 1;
    w.Seconds(2.5);
    EXPECT_GT(glm::dot(Flat(cam->forward()), fwd), 0.9f);
    // In the air the follow slows to a crawl: a quarter turn of the car barely moves the view.
    car->isGrounded = false;
    const Vec3 before = Flat(cam->forward());
    // Body and transform are both turned, so physics and the camera agree on the car's new heading
    // straight away.
    car->rigid()->SetRotation(Quaternion::Euler(0, 90, 0) * car->transform()->rotation());
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0) * car->transform()->rotation());
    w.Frames(30);
    // A cosine above 0.99 means that the view has turned less than about 8 of the 90 degrees after
    // 30 frames.
    EXPECT_GT(glm::dot(Flat(cam->forward()), before), 0.99f);
}

struct KickCase {
    float speed;  // m/s of the hit, along the contact normal
    bool kicks;
    float fovDrop;  // degrees taken off the field-of-view target
};

class ImpactKick : public DrivingCamera, public ::testing::WithParamInterface<KickCase> {};

// The kick starts somewhere above 4.9 m/s. The zoom then takes off one degree per m/s, 8 for a hit
// at 8, and stops at 15, which is all that a hit at 40 gets.
TEST_P(ImpactKick, OnlyHardHitsKickAndTheZoomIsCapped) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    w.Frames(1);
    const float fov = rig.view->fieldOfView;
    TarnEngine::Collision hit;
    hit.relativeVelocity = Vec3(0, 0, GetParam().speed);
    ContactPoint contact;
    // Points against the velocity, so the whole speed counts as speed along the contact normal.
    contact.normal = Vec3(0, 0, -1);
    hit.contacts.push_back(contact);
    // The hit is passed in directly, so its speed is exactly the one in the table and no real
    // crash has to be staged. The view's field of view is read beforehand, because the drop is
    // measured from it.
    rig.camera->Collision(hit);
    EXPECT_EQ(glm::length(rig.camera->collisionPos()) > 0, GetParam().kicks);
    if (GetParam().kicks) {
        EXPECT_NEAR(rig.camera->targetFieldOfView(), fov - GetParam().fovDrop, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactKick,
                         ::testing::Values(KickCase{3, false, 0}, KickCase{4.9f, false, 0},
                                           KickCase{8, true, 8}, KickCase{40, true, 15}));

TEST_F(DrivingCamera, AWallBetweenCarAndCameraPullsTheViewIn) {
    VehicleWorld w;
    Rig rig = MakeRig();
    auto* car = w.Spawn();
    w.Settle(car);
    rig.camera->SetTarget(car);
    w.Seconds(3.5);
    const Vec3 carPos = car->transform()->position();
    // The distance with a free line of sight, taken once the chase view has settled, is the
    // reference for the blocked one.
    const float clear = glm::length(rig.camera->transform()->position() - carPos);
    // A wall 3 m behind the car's centre, across the line of sight.
    const Vec3 back = -Flat(car->transform()->forward());
    // The wall is centred 3.5 m behind the car's position and 1 m above it. Turning it to face
    // backwards puts its thin side along the line of sight and its width across it, whichever way
    // the car points.
    w.Slab("Wall", "Asphalt", carPos + back * 3.5f + Vec3(0, 1, 0), Vec3(8, 6, 0.4f))
        ->transform.SetRotation(Quaternion::LookRotation(back));
    w.Frames(2);
    const float blocked = glm::length(rig.camera->transform()->position() - carPos);
    // Two frames after the wall appears the camera must be more than a metre closer, so it has to
    // react almost at once instead of drifting in.
    EXPECT_LT(blocked, clear - 1.0f);
}

}  // namespace
}  // namespace TarnTest
