// Particles and trail strips simulate without a renderer.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailStrip.h"

using namespace TarnEngine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 50 + 0.5); ++i) runtime.Frame(0.02);
    }
    Runtime runtime;
};

TEST_F(EffectsTest, EmissionFollowsTheRateAndStops) {
    GameObject* go = GameObject::Create("Exhaust");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 100;
    ps->main.startLifetimeRandomness = 0;
    ps->emission.rateOverTime = 20;
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    Run(1.0);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->emission.SetRateOverTimeMultiplier(40);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 40);
    Run(0.5);
    EXPECT_NEAR(ps->particleCount(), 40, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int n = ps->particleCount();
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), n);  // no new ones, the old live on
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->main.maxParticles = 5;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(EffectsTest, ParticlesAgeOutFallAndStayInTheWorld) {
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop();  // it played on awake; these particles come from Emit only
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->main.startLifetime = 1.5f;
    ps->main.startLifetimeRandomness = 0;
    ps->shape.radius = 0;
    ps->Emit(3);
    Run(1.0);
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 0.05f);
    // World space: moving the emitter leaves the particles where they are.
    Vec3 before = ps->particles()[0].position;
    go->transform.SetPosition({50, 0, 0});
    Run(0.02);
    EXPECT_NEAR(ps->particles()[0].position.x, before.x, 1e-4f);
    EXPECT_LT(ps->bounds().max().x, 10.0f);
    Run(1.0);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Paused time pauses the simulation.
    ps->Emit(1);
    Time::SetTimeScale(0);
    Run(5.0);
    EXPECT_EQ(ps->particleCount(), 1);
    Time::SetTimeScale(1);
}

// A stopped system with nothing alive idles out of the frame loop; Emit and Play bring it back.
TEST_F(EffectsTest, AnIdleSystemWakesOnEmitAndOnPlay) {
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 0.5f;
    ps->main.startLifetimeRandomness = 0;
    ps->emission.rateOverTime = 20;
    ps->Stop();
    Run(0.2);
    ps->Emit(2);  // wakes it: the two must age out
    Run(0.2);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_NEAR(ps->particles()[0].age, 0.2f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();  // wakes it: the rate must emit
    Run(0.5);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(EffectsTest, SkidmarksFadeAndStayBounded) {
    GameObject* go = GameObject::Create("Skids");
    auto* t = go->AddComponent<TrailStrip>();
    t->lifetime = 1.0f;
    t->fadeTime = 2.0f;
    t->maxPoints = 10;
    for (int i = 0; i < 25; ++i) t->AddPoint({0, 0, float(i)}, {0, 1, 0}, 0.3f, 1.5f);
    EXPECT_EQ(t->pointCount(), 10);
    EXPECT_FLOAT_EQ(t->points().front().position.z, 15.0f);
    EXPECT_TRUE(t->points().front().startsStrip);
    EXPECT_FLOAT_EQ(t->points().back().intensity, 1.0f);  // clamped
    EXPECT_NEAR(t->bounds().size().z, 9.0f + 0.6f, 1e-4f);
    Run(2.0);  // one second past full strength: half faded
    EXPECT_NEAR(t->FadeOf(t->points().front()), 0.5f, 0.03f);
    Run(1.5);
    EXPECT_EQ(t->pointCount(), 0);

    LogCapture logs;
    t->AddPoint({std::nanf(""), 0, 0}, {0, 1, 0}, 0.3f, 1);
    EXPECT_EQ(t->pointCount(), 0);
    EXPECT_TRUE(logs.Contains("not a finite position"));
    t->emitting = false;
    t->AddPoint({0, 0, 0}, {0, 1, 0}, 0.3f, 1);
    EXPECT_EQ(t->pointCount(), 0);
    t->emitting = true;
    t->AddPoint({0, 0, 0}, {0, 1, 0}, 0.3f, 1);
    t->EndStrip();
    t->AddPoint({0, 0, 1}, {0, 1, 0}, 0.3f, 1);
    EXPECT_TRUE(t->points().back().startsStrip);
}

TEST_F(EffectsTest, FollowingTrailLaysPointsAsTheObjectMoves) {
    GameObject* go = GameObject::Create("Trail");
    auto* t = go->AddComponent<TrailStrip>();
    t->followTransform = true;
    t->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        go->transform.SetPosition({0, 0, i * 0.25f});
        runtime.Frame(0.02);
    }
    EXPECT_EQ(t->pointCount(), 5);  // every half metre from the start
}

}  // namespace
