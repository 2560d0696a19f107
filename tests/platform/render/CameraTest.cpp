// Camera projections without a GL context.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

using namespace TarnEngine;

namespace {

// Checks a camera's projections as plain arithmetic on a 1280x720 screen: world to screen, screen
// back to world and screen to ray, in perspective, then orthographic and with a viewport
// rectangle. SetUp gives every test a new object with one 60 degree camera, and the tests change
// its fields directly. The last test turns to which camera counts as main as tags, enabled state
// and object activity change.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        go = GameObject::Create("Cam");
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 60;
    }
    Runtime runtime;
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndBackAgree) {
    Vec3 c = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(c.x, 640, 1e-3f);
    EXPECT_NEAR(c.y, 360, 1e-3f);
    EXPECT_NEAR(c.z, 10, 1e-4f);
    // Right is +x and up is +y on screen; the top edge is at half the field of view.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640);
    // Half of the 60 degree field is 30 degrees, so at depth 10 the view reaches 10 * tan(30) =
    // 5.77 up.
    float top = 10 * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 720, 0.05f);
    go->transform.SetPosition({3, 2, -5});
    go->transform.SetEulerAngles({10, 40, 0});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(4, 1, 6), Vec3(-2, 3, 1)}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        // The z of s carries the depth, without which a pixel would fix only a ray.
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        Ray r = cam->ScreenPointToRay(s);
        Vec3 toP = glm::normalize(p - r.origin);
        EXPECT_GT(glm::dot(toP, r.direction), 0.99999f);
    }
}

TEST_F(CameraTest, OrthographicAndViewportRect) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The size is half the view's height, so the half width is 5 * 1280 / 720 = 8.89.
    Vec3 corner = cam->WorldToScreenPoint({5 * 1280.0f / 720.0f, 5, 3});
    EXPECT_NEAR(corner.x, 1280, 0.05f);
    EXPECT_NEAR(corner.y, 720, 0.05f);
    Ray r = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_NEAR(r.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(r.origin.y, -5.0f, 1e-3f);
    // The right half of the screen: its centre is three quarters across.
    cam->orthographic = false;
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelWidth(), 640);
    // The viewport starts at pixel 640 and is 640 wide: 640 + 320 = 960.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 960, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
