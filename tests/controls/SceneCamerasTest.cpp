// The scene cameras: the chase camera's field of view and yaw follow by speed, the orbit
// camera's drag gate, wheel zoom and pitch limit, the camera lists' stepping and direct picks,
// and the zone that holds a camera while the player's car is inside it.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CameraManager.h"
#include "controls/CameraMove.h"
#include "controls/CameraSwitch.h"
#include "controls/DragCamera.h"
#include "controls/SmoothFollow.h"
#include "controls/SmoothFollow2.h"
#include "controls/TrailerCamera.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

// The test keeps a plain pointer and never deletes the object. The callers have a VehicleWorld in
// place before they call this.
Camera* MakeCamera(const std::string& name, const Vec3& at = Vec3(0, 5, -20)) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    return go->AddComponent<Camera>();
}

// Leaves out the height, so the follow distance can be checked separately from how far the camera
// sits above the car.
float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A speed and the field of view it should settle at. Starting from 60 degrees at rest, 30 mph adds
// 30 / 5 = 6 and gives 66. At 100 mph the sum would be 80, but the ceiling holds it at 74.
struct SceneFovCase {
    float mph;
    float fov;
};
class SceneChaseFov : public ::testing::TestWithParam<SceneFovCase> {};
TEST_P(SceneChaseFov, WidensOneDegreePerFiveMphUpToTheCeiling) {
    VehicleWorld w;
    // Started high up and with gravity off, so neither the ground nor a fall affects the speed
    // under test.
    auto* car = w.Spawn("hatchback", Vec3(0, 60, 0));
    car->rigid()->SetUseGravity(false);
    Camera* cam = MakeCamera("Chase");
    auto* follow = cam->gameObject()->AddComponent<SmoothFollow>();
    const Vec3 v(0, 0, GetParam().mph / SmoothFollow::kMphPerMs);
    for (int i = 0; i < 90; ++i) {
        // Set again before each frame, so that whatever slows the car cannot pull it away from the
        // speed in the table.
        car->rigid()->SetVelocity(v);
        w.Frames(1);
    }
    // Fatal, because the numbers below mean nothing if the camera has not yet taken up its place.
    ASSERT_TRUE(follow->_initialRotationSet);
    // The view eases towards its goal, hence the wide tolerance after 90 frames.
    EXPECT_NEAR(cam->fieldOfView, GetParam().fov, 0.3f);
    EXPECT_NEAR(HorizontalDistance(cam->transform()->position(), car->transform()->position()), 10, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Table, SceneChaseFov,
                         ::testing::Values(SceneFovCase{0, 60}, SceneFovCase{30, 66}, SceneFovCase{100, 74}));

TEST(ChaseYaw, FollowRateGrowsWithSpeedAndIsZeroAtRest) {
    // Speeds and the follow rates they should give. The rate rises by 0.225 per unit of speed, so
    // 40/9 gives 1 and 40/3 gives 3, where it stops: 30 would otherwise give 6.75.
    const float table[][2] = {{0, 0}, {40.0f / 9, 1}, {40.0f / 3, 3}, {30, 3}};
    for (auto& row : table) EXPECT_NEAR(SmoothFollow::RotationDampingFor(row[0]), row[1], 1e-4f) << row[0];
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    Camera* cam = MakeCamera("Chase");
    cam->gameObject()->AddComponent<SmoothFollow>();
    // Lets the camera take its first position, so the yaw noted next is a settled one.
    w.Frames(5);
    const float yaw = cam->transform()->eulerAngles().y;
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // turned on the spot
    w.Frames(60);
    // DeltaAngle measures the short way round, so 359.9 and 0.1 count as 0.2 apart and not as
    // nearly a full turn.
    EXPECT_NEAR(Mathf::DeltaAngle(cam->transform()->eulerAngles().y, yaw), 0, 0.5f);
}

TEST(ChaseCamera, WithoutACarItStaysAsAuthored) {
    VehicleWorld w;
    Camera* cam = MakeCamera("Chase", Vec3(1, 2, 3));
    // A value different from the 60 the chase camera uses at rest, so any write to it would show.
    cam->fieldOfView = 50;
    cam->gameObject()->AddComponent<SmoothFollow>();
    w.Frames(30);
    EXPECT_EQ(cam->transform()->position(), Vec3(1, 2, 3));
    EXPECT_EQ(cam->fieldOfView, 50);
}

TEST(FollowCamera2, InFrontOfTheTargetWhenNotBehindFacingIt) {
    VehicleWorld w;
    GameObject* target = GameObject::Create("Simple Car");
    target->transform.SetPosition(Vec3(5, 0, 5));
    Camera* cam = MakeCamera("Follow");
    auto* f = cam->gameObject()->AddComponent<SmoothFollow2>();
    f->target = &target->transform;
    // With this off the camera goes to the other side: from a target at (5, 0, 5) it ends at (5,
    // 3, 8), three up and three ahead along z.
    f->followBehind = false;
    w.Seconds(4);
    EXPECT_NEAR(glm::length(cam->transform()->position() - Vec3(5, 3, 8)), 0, 0.01f);
    const Vec3 look = cam->transform()->TransformDirection(Vec3(0, 0, 1));
    // From (5, 3, 8) the target lies in direction (0, -3, -3). A dot product above 0.999 allows an
    // error of about two and a half degrees.
    EXPECT_GT(glm::dot(look, glm::normalize(Vec3(0, -3, -3))), 0.999f);
}

// A small scene for the orbit camera tests. The tagged player exists before the frames run, so the
// camera can find its target, and dragging is off until a test turns it on.
struct Orbit {
    VehicleWorld w;
    InputSystem input;
    CameraMove* move = nullptr;
    Orbit() {
        w.runtime.AddSystem(&input);
        GameObject* player = GameObject::Create("Car");
        player->tag = "Player";
        player->transform.SetPosition(Vec3(0, 0, 0));
        // DragCamera finds its camera by this name, so the constant is used instead of a text of
        // its own.
        Camera* cam = MakeCamera(DragCamera::kOrbitCameraName, Vec3(0, 1, -3));
        move = cam->gameObject()->AddComponent<CameraMove>();
        move->distance = 1;
        cam->gameObject()->AddComponent<DragCamera>();
        w.Seconds(0.5);  // the target is taken after 0.3 s
    }
};

TEST(OrbitCamera, StillUntilDraggingIsOnThenTheWheelZoomsInProportionWithinTheLimits) {
    Orbit o;
    ASSERT_NE(o.move->target, nullptr);
    const Vec3 before = o.move->transform()->position();
    // The same notch as the one further down, but with dragging off: neither position nor distance
    // may react.
    FakeInput::MouseWheel(1);
    o.w.Frames(2);
    EXPECT_EQ(o.move->transform()->position(), before);
    EXPECT_EQ(o.move->distance, 1);
    o.move->gameObject()->GetComponent<DragCamera>()->EnableDrag(true);
    FakeInput::MouseWheel(1);
    o.w.Frames(1);
    // One notch changes the distance by a tenth, from 1 to 1.1.
    EXPECT_NEAR(o.move->distance, 1.1f, 1e-4f);
    // Five strong turns one way push the distance against the upper limit of 1.5, then five the
    // other way against the lower one of 0.5. The limits are checked after each frame, so a brief
    // overshoot fails too.
    for (int i = 0; i < 10; ++i) {
        FakeInput::MouseWheel(i < 5 ? 3 : -3);
        o.w.Frames(1);
        EXPECT_GE(o.move->distance, 0.5f);
        EXPECT_LE(o.move->distance, 1.5f);
    }
}

TEST(OrbitCamera, PitchStopsAtTheLimitAndYawTurnsWithoutOne) {
    Orbit o;
    // Set directly on the camera, without going through DragCamera.
    o.move->canDrag = true;
    FakeInput::TouchDown(1, {400, 300});
    o.w.Frames(1);
    for (int i = 0; i < 20; ++i) {
        // Each step moves the finger 60 right and 40 up, 1200 and 800 in total, which is far more
        // than the pitch range allows.
        FakeInput::TouchMove(1, {400.0f + 60 * (i + 1), 300.0f - 40 * (i + 1)});
        o.w.Frames(1);
    }
    EXPECT_EQ(o.move->y, 80);
    // The yaw is a running total that is not wrapped at 360.
    EXPECT_GT(o.move->x, 360);
    FakeInput::TouchUp(1, {1600, 0});
    o.w.Frames(1);
}

TEST(OrbitCamera, DragSwitchWithoutAnOrbitCameraTurnsItselfOff) {
    VehicleWorld w;
    // No camera with the expected name exists here, so the component has nothing to control and
    // disables itself.
    auto* drag = GameObject::Create("Drag")->AddComponent<DragCamera>();
    w.Frames(2);
    EXPECT_FALSE(drag->enabled());
}

// Three cameras and a manager that knows them by name. They are created before the manager runs
// its first frame, and the start index is set before that frame too.
struct Cams {
    VehicleWorld w;
    CameraManager* manager = nullptr;
    explicit Cams(int start = 0) {
        for (const char* n : {"Cam A", "Cam B", "Cam C"}) MakeCamera(n);
        manager = GameObject::Create("Cameras")->AddComponent<CameraManager>();
        manager->camerasName = {"Cam A", "Cam B", "Cam C"};
        manager->CameraID = start;
        w.Frames(2);
    }
};

// Two things are tracked: the camera on screen and CameraID, from which NextCam() counts.
// ActivateCam() changes just the first.
TEST(CameraList, NextWrapsAndADirectPickLeavesTheSteppingIndex) {
    struct Step {
        const char* op;  // "next" or "pick"
        int arg, shown, id;
    };
    Cams c(2);
    EXPECT_EQ(c.manager->ShownCamera(), 2);
    // After picking 1 with CameraID at 0, the next step goes to 1, so the picture stays the same
    // for that step. Picking 7 is out of range and changes nothing.
    const Step steps[] = {{"next", 0, 0, 0}, {"pick", 1, 1, 0}, {"next", 0, 1, 1},
                          {"next", 0, 2, 2}, {"next", 0, 0, 0}, {"pick", 7, 0, 0}};
    for (const Step& s : steps) {
        if (std::string(s.op) == "next")
            c.manager->NextCam();
        else
            c.manager->ActivateCam(s.arg);
        EXPECT_EQ(c.manager->ShownCamera(), s.shown) << s.op << " " << s.arg;
        EXPECT_EQ(c.manager->CameraID, s.id) << s.op << " " << s.arg;
    }
}

TEST(CameraList, ObjectSwitchPutsTheMainCameraFirstAndWraps) {
    VehicleWorld w;
    GameObject* main = MakeCamera("Main Camera")->gameObject();
    GameObject* other = MakeCamera("Side")->gameObject();
    auto* sw = GameObject::Create("Switch")->AddComponent<CameraSwitch>();
    // The first slot is left empty on purpose: the component fills it with the main camera during
    // the first frame.
    sw->cameras = {nullptr, other};
    w.Frames(1);
    ASSERT_EQ(sw->cameras[0].Get(), main);
    sw->NextCamera();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    sw->NextCamera();
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(sw->currentCamera, 0);
    sw->SelectCamera(1);
    // A direct selection shows the other camera but leaves the stepping index at 0, as with the
    // camera manager.
    EXPECT_EQ(sw->currentCamera, 0);
    EXPECT_TRUE(other->activeSelf());
}

TEST(CameraZone, HoldsItsCameraWhileThePlayerIsInsideAndGivesCameraZeroBack) {
    Cams c;
    // Starts at z = -20, well outside the zone, which reaches from -4 to 4.
    auto* car = c.w.Spawn("hatchback", Vec3(0, 0.05f, -20));
    // The tag goes on the children that carry the box colliders, since those are what enters the
    // trigger.
    for (Transform* child : car->transform()->children())
        if (child->gameObject()->GetComponent<BoxCollider>()) child->gameObject()->tag = "Player";
    c.w.Settle(car);
    GameObject* zoneGo = GameObject::Create("Zone");
    zoneGo->transform.SetPosition(Vec3(0, 1, 0));
    auto* box = zoneGo->AddComponent<BoxCollider>();
    box->SetSize(Vec3(8, 3, 8));
    box->SetIsTrigger(true);
    auto* zone = zoneGo->AddComponent<TrailerCamera>();
    zone->manager = c.manager;
    zone->cameraIndex = 1;
    GameObject* arrow = GameObject::Create("Arrow");
    GameObject* gates = GameObject::Create("Gates");
    // Switched off beforehand, so that finding them active later shows it was the zone that did
    // it.
    gates->SetActive(false);
    zone->helpArrow = arrow;
    zone->checkPoints = gates;
    c.manager->NextCam();
    c.manager->NextCam();  // camera 2 is being shown when the car arrives
    car->rigid()->SetPosition(Vec3(0, 0.3f, 0));
    c.w.Frames(3);
    ASSERT_TRUE(zone->PlayerInside());
    EXPECT_EQ(c.manager->ShownCamera(), 1);
    EXPECT_TRUE(gates->activeSelf());
    // The arrow reference reads as empty once the player has entered.
    EXPECT_FALSE(zone->helpArrow);
    // Stepping has no lasting effect while the zone holds its camera: CameraID is still 2 after
    // the car has left.
    c.manager->NextCam();
    EXPECT_EQ(c.manager->ShownCamera(), 1);
    car->rigid()->SetPosition(Vec3(0, 0.3f, 30));
    c.w.Frames(3);
    EXPECT_FALSE(zone->PlayerInside());
    // Leaving shows camera 0, not camera 2 that was on screen before. CameraID is untouched, so
    // the next step wraps from 2 to 0 and the picture does not change.
    EXPECT_EQ(c.manager->ShownCamera(), 0);
    EXPECT_EQ(c.manager->CameraID, 2);
    c.manager->NextCam();
    EXPECT_EQ(c.manager->ShownCamera(), 0);  // 2 wraps to 0
}

}  // namespace
}  // namespace TarnTest
