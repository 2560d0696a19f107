// Small hand-built scenes rendered under the offscreen driver: point and spot lights, several
// cameras with viewports, depth order and layer culling, a projected glow, and the window's
// full-screen and resize handling.
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"

using namespace TarnEngine;
using TarnTest::Image;

namespace {

GameObject* Solid(const std::string& name, MeshPtr mesh, MaterialPtr mat, const Vec3& pos) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(mat));
    go->transform.SetPosition(pos);
    return go;
}

Camera* NewCamera(const std::string& name, const Vec3& pos, const Vec3& euler, Color background) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(pos);
    go->transform.SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    return cam;
}

bool Dark(const Vec3& c) {
    return c.x < 0.04f && c.y < 0.04f && c.z < 0.04f;
}

class LightsAndCameras : public TarnTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!render) return;
        RenderSettings::Reset();
        // No ambient light and no sun: only the lights under test light the floor.
        RenderSettings::ambientSky = RenderSettings::ambientGround = Color::Black();
    }
    void TearDown() override {
        RenderSettings::Reset();
        RenderFixture::TearDown();
    }
    // A matt white floor seen straight from above: image right is +x, image top is +z; the
    // view spans x -10.3..10.3 m and z -5.8..5.8 m.
    void FloorFromAbove() {
        auto mat = Material::Create("Floor", ShaderKind::Lit, Color::White());
        mat->SetFloat("_Glossiness", 0.0f);
        Solid("Floor", MeshKit::Plane(40, 40, 8, 8), mat, {0, 0, 0});
        NewCamera("Main Camera", {0, 10, 0}, {90, 0, 0}, Color::Black())->gameObject()->tag = "MainCamera";
    }
};

TEST_F(LightsAndCameras, PointAndSpotLightsLightOnlyWhatTheyReach) {
    FloorFromAbove();
    GameObject* spotGo = GameObject::Create("Headlight");
    spotGo->transform.SetPosition({-5, 4, 0});
    spotGo->transform.SetEulerAngles({90, 0, 0});  // pointing down
    auto* spot = spotGo->AddComponent<Light>(LightType::Spot);
    spot->color = {1, 0.1f, 0.1f, 1};
    spot->intensity = 3;
    spot->range = 10;
    spot->spotAngle = 40;  // a lit disc of about 1.5 m radius on the floor
    GameObject* pointGo = GameObject::Create("Lamp");
    pointGo->transform.SetPosition({5, 1.5f, 0});
    auto* point = pointGo->AddComponent<Light>(LightType::Point);
    point->color = {0.1f, 1, 0.1f, 1};
    point->intensity = 3;
    point->range = 4;

    Image img = Shot("lights.png");
    const Vec3 underSpot = img.Mean(0.24f, 0.47f, 0.27f, 0.53f);
    const Vec3 beside = img.Mean(0.24f, 0.20f, 0.27f, 0.26f);  // x -5, z 3: in range, outside the cone
    const Vec3 underLamp = img.Mean(0.73f, 0.47f, 0.76f, 0.53f);
    const Vec3 middle = img.Mean(0.48f, 0.47f, 0.52f, 0.53f);  // out of both ranges
    EXPECT_GT(underSpot.x, 0.3f);
    EXPECT_GT(underSpot.x, underSpot.y * 3);
    EXPECT_TRUE(Dark(beside)) << beside.x << " " << beside.y << " " << beside.z;
    EXPECT_GT(underLamp.y, 0.3f);
    EXPECT_GT(underLamp.y, underLamp.x * 3);
    EXPECT_TRUE(Dark(middle)) << middle.x << " " << middle.y << " " << middle.z;

    // A disabled light gives nothing; a light whose mask leaves out the floor's layer neither.
    spot->SetEnabled(false);
    point->cullingMask = ~1;
    img = Shot("off.png");
    EXPECT_TRUE(Dark(img.Mean(0.24f, 0.47f, 0.27f, 0.53f)));
    EXPECT_TRUE(Dark(img.Mean(0.73f, 0.47f, 0.76f, 0.53f)));
}

TEST_F(LightsAndCameras, SunCastsAShadowMapShadowThatSwitchesOff) {
    FloorFromAbove();
    Solid("Crate", MeshKit::Box(Vec3(1)), Material::Create("Crate", ShaderKind::Unlit), {0, 2, 0});
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform.SetEulerAngles({60, 0, 0});  // travelling down and toward +z
    auto* sun = sunGo->AddComponent<Light>(LightType::Directional);
    sun->shadows = LightShadows::Hard;
    sun->shadowStrength = 1;
    // The crate floats 1.5..2.5 m up: its shadow falls 0.9..1.9 m toward +z, past the crate
    // itself as seen from above.
    const auto shade = [](const Image& img) { return img.Mean(0.48f, 0.36f, 0.52f, 0.40f); };
    const auto open = [](const Image& img) { return img.Mean(0.48f, 0.66f, 0.52f, 0.70f); };  // z -2
    Image img = Shot("shadow.png");
    EXPECT_GT(open(img).x, 0.3f);
    EXPECT_LT(shade(img).x, open(img).x * 0.2f) << shade(img).x << " vs " << open(img).x;
    EXPECT_GT(render->stats().shadowCasters, 0);

    sun->shadows = LightShadows::None;
    img = Shot("no-shadow.png");
    EXPECT_NEAR(shade(img).x, open(img).x, 0.05f);
}

TEST_F(LightsAndCameras, AdditiveProjectorGlowsOnTheFloorUnderIt) {
    FloorFromAbove();
    RenderSettings::ambientSky = RenderSettings::ambientGround = Color(0.3f, 0.3f, 0.3f, 1);
    GameObject* neon = GameObject::Create("Neon");
    neon->transform.SetPosition({4, 1, 0});
    neon->transform.SetEulerAngles({90, 0, 0});
    auto* proj = neon->AddComponent<Projector>();
    proj->material = Material::Create("Glow", ShaderKind::Unlit, Color(0, 0.2f, 1, 1));
    proj->material->blend = BlendMode::Additive;
    proj->orthographicSize = 1.5f;
    proj->farClipPlane = 3;
    Image img = Shot("glow.png");
    const Vec3 under = img.Mean(0.69f, 0.47f, 0.71f, 0.53f);  // x 4
    const Vec3 away = img.Mean(0.29f, 0.47f, 0.31f, 0.53f);   // x -4
    EXPECT_GT(under.z, away.z + 0.3f) << under.z << " vs " << away.z;
    EXPECT_NEAR(away.x, away.z, 0.05f);  // plain grey floor elsewhere
}

// Two cameras on one cube on layer 3: the main one full screen, a second one in the bottom-right
// quarter with a red background.
class TwoCameras : public LightsAndCameras {
protected:
    void SetUp() override {
        LightsAndCameras::SetUp();
        if (!render) return;
        GameObject* cube =
            Solid("Cube", MeshKit::Box(Vec3(2)), Material::Create("White", ShaderKind::Unlit), {0, 0, 0});
        cube->layer = 3;
        main = NewCamera("Main Camera", {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        inset = NewCamera("Inset", {0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
        inset->rect = {0.5f, 0, 0.5f, 0.5f};
        inset->depth = 1;
    }
    // Inside the cube for the main camera, outside the inset's quarter.
    Vec3 MainCentre(const Image& img) const { return img.Mean(0.43f, 0.40f, 0.47f, 0.46f); }
    Vec3 InsetCentre(const Image& img) const { return img.Mean(0.73f, 0.73f, 0.77f, 0.77f); }
    Vec3 InsetCorner(const Image& img) const { return img.Mean(0.95f, 0.95f, 0.99f, 0.99f); }
    Camera* main = nullptr;
    Camera* inset = nullptr;
};

bool Near(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 0.06f;
}

TEST_F(TwoCameras, EachDrawsItsViewportInDepthOrderWithItsLayers) {
    main->cullingMask = ~(1 << 3);  // the main camera does not see the cube's layer
    Image img = Shot("two.png");
    EXPECT_EQ(render->stats().cameras, 2);
    EXPECT_TRUE(Near(MainCentre(img), {0, 0, 1}));
    EXPECT_TRUE(Near(InsetCentre(img), {1, 1, 1}));
    EXPECT_TRUE(Near(InsetCorner(img), {1, 0, 0}));
    EXPECT_TRUE(Near(img.Mean(0.02f, 0.02f, 0.1f, 0.1f), {0, 0, 1}));

    main->cullingMask = ~0;
    img = Shot("both-see.png");
    EXPECT_TRUE(Near(MainCentre(img), {1, 1, 1}));

    // Drawn last, the full-screen camera clears over the inset.
    main->depth = 2;
    img = Shot("main-last.png");
    EXPECT_TRUE(Near(InsetCorner(img), {0, 0, 1}));

    // A disabled camera draws nothing; the inset stays.
    main->SetEnabled(false);
    img = Shot("main-off.png");
    EXPECT_EQ(render->stats().cameras, 1);
    EXPECT_TRUE(Near(img.Mean(0.02f, 0.02f, 0.1f, 0.1f), {0, 0, 0}));
    EXPECT_TRUE(Near(InsetCorner(img), {1, 0, 0}));
    EXPECT_EQ(Camera::main(), inset);
}

TEST_F(TwoCameras, OrthographicCameraShowsTheCubeAtItsSize) {
    inset->SetEnabled(false);
    main->orthographic = true;
    main->orthographicSize = 2;  // 4 m of height: the 2 m cube covers the middle half
    Image img = Shot("ortho.png");
    EXPECT_TRUE(Near(img.Mean(0.49f, 0.27f, 0.51f, 0.29f), {1, 1, 1}));  // just inside the top edge
    EXPECT_TRUE(Near(img.Mean(0.49f, 0.21f, 0.51f, 0.23f), {0, 0, 1}));  // just outside
}

using WindowTest = TarnTest::RenderFixture;

TEST_F(WindowTest, F11TogglesFullScreenAndResizesReachTheScreen) {
    Window& w = render->window();
    EXPECT_FALSE(w.fullscreen());
    EXPECT_GE(Screen::dpiScale(), 1.0f);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_TRUE(w.fullscreen());
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_FALSE(w.fullscreen());
    e.key.repeat = 1;  // a held key does not flicker the window
    EXPECT_FALSE(w.HandleEvent(e));
    EXPECT_FALSE(w.fullscreen());

    SDL_SetWindowSize(w.sdlWindow(), 800, 500);
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.sdlWindow());
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_TRUE(w.HandleEvent(e));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 500);
    TarnTest::Image img = Shot("resized.png");
    EXPECT_EQ(img.w, 800);
    EXPECT_EQ(img.h, 500);
}

TEST(WindowStartTest, WithoutAUsableDisplayItRendersOffscreen) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = was ? was : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    LogCapture log;
    auto w = Window::Create(320, 200, "fallback");
    if (saved.empty())
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    ASSERT_TRUE(w) << "no GL context from the offscreen driver";
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_TRUE(log.Contains("rendering offscreen"));
    EXPECT_EQ(w->drawableWidth(), 320);
}

TEST(WindowSamplesTest, TheDefaultLevelFollowsTheRendererAndAnAskedLevelAlwaysWins) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // names LLVM too
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Adreno (TM) 640", false},
        {"", false},
    };
    for (const Case& c : renderers)
        EXPECT_EQ(Window::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
    EXPECT_EQ(Window::SamplesFor(Window::kAutoSamples, false), 4);
    EXPECT_EQ(Window::SamplesFor(Window::kAutoSamples, true), 0);
    for (int asked : {0, 2, 4, 8}) {
        EXPECT_EQ(Window::SamplesFor(asked, true), asked);
        EXPECT_EQ(Window::SamplesFor(asked, false), asked);
    }
}

TEST(WindowSamplesTest, TheWindowGetsTheLevelItWasGivenAndSaysSo) {
    LogCapture log;
    auto automatic = Window::Create(160, 90, "auto");
    ASSERT_TRUE(automatic) << "no GL context";
    const bool software = Window::IsSoftwareRenderer(automatic->glRenderer());
    EXPECT_EQ(automatic->samples() > 0, !software) << automatic->glRenderer();
    EXPECT_TRUE(
        log.Contains(software ? "Anti-aliasing: off (software rasteriser" : "Anti-aliasing: 4x MSAA"));
    automatic.reset();
    auto off = Window::Create(160, 90, "off", 0);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->samples(), 0);
    off.reset();
    auto four = Window::Create(160, 90, "four", 4);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->samples(), 4) << "llvmpipe and every GPU have 4x";
}

}  // namespace
