// The test track as the game runs it: the keyboard drives the roster car with the driving
// camera behind it, and with --autoplay the fixed test drive completes with figures of a car.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "controls/Tarn_Camera.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/FakeInput.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"
#include "vehicle/TestDriveScript.h"

namespace TarnTest {
namespace {

using namespace TarnEngine;
using namespace TarnGame;

Tarn_CarController* PlayerCar() {
    auto* reg = SceneManagerController::Existing();
    return reg ? reg->activePlayerVehicle.Get() : nullptr;
}

TEST(TestTrack, TheKeyboardDrivesTheCarAndTheCameraFollows) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    h.LoadScene("TestTrack");
    h.RunFor(2);
    Tarn_CarController* car = PlayerCar();
    ASSERT_NE(car, nullptr);
    auto* camera = h.runtime().FindObjectOfType<Tarn_Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cameraTarget.playerVehicle.Get(), car);
    const Vec3 start = car->transform()->position();
    FakeInput::KeyDown(SDL_SCANCODE_W);
    h.RunFor(4);
    // Orbit with the mouse while driving: it springs back 2 s after the last move.
    camera->orbitReset = true;
    FakeInput::MouseMove({40, 0});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orbitX(), 10);
    h.RunFor(1);
    EXPECT_FLOAT_EQ(camera->orbitX(), 10);
    h.RunFor(1.5);
    EXPECT_FLOAT_EQ(camera->orbitX(), 0);
    FakeInput::KeyUp(SDL_SCANCODE_W);
    // Wheel notches toward the player pull the view back, at most 5 m.
    for (int i = 0; i < 12; ++i) {
        FakeInput::MouseWheel(-1);
        h.RunFrames(1);
    }
    EXPECT_FLOAT_EQ(camera->zoomScroll(), 5);
    const Vec3 moved = car->transform()->position() - start;
    EXPECT_GT(moved.z, 10.0f);  // forward along the straight
    EXPECT_GT(car->speed, 20.0f);
    const Vec3 toCamera = camera->transform()->position() - car->transform()->position();
    EXPECT_LT(glm::length(toCamera), 12.0f);
    EXPECT_LT(toCamera.z, 0.0f);  // behind the car

    FakeInput::Tap(SDL_SCANCODE_C);  // the hood view is next in the cycle
    h.RunFrames(2);
    EXPECT_EQ(camera->cameraMode, Tarn_Camera::CameraMode::FPS);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

TEST(TestTrack, TheAutoplayDriveGivesAHatchbacksFigures) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    AppOptions o;
    o.autoplay = true;
    HeadlessHarness h(o);
    h.LoadScene("TestTrack");
    h.RunFrames(1);
    auto* script = h.runtime().FindObjectOfType<TestDriveScript>();
    ASSERT_NE(script, nullptr);
    script->printLines = false;
    ASSERT_TRUE(h.RunUntil([&] { return script->phase() == TestDriveScript::Phase::Done; }, 40));
    const TestDriveScript::Figures& f = script->figures();
    EXPECT_EQ(f.conesPassed, 5);
    EXPECT_GE(f.zeroTo100, 8.0);
    EXPECT_LE(f.zeroTo100, 12.0);
    EXPECT_GE(f.brake100To0, 35.0);
    EXPECT_LE(f.brake100To0, 45.0);
    EXPECT_GE(f.topGear, 3);
    EXPECT_GT(f.handbrakeYaw, 60.0f);
    EXPECT_GT(f.peakRearSlip, 0.25f);  // past the drift threshold
    Tarn_InputFeed::Reset();
}

}  // namespace
}  // namespace TarnTest
