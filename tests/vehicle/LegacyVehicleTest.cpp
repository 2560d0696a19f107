// The simple legacy car: its gear box over a speed sweep, the brake and light table, engine
// pitch bounds, skid hysteresis, the one landing report, the separate shift sound and the
// steering wheel's rotation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "vehicle/legacy/SkidMarks.h"
#include "vehicle/legacy/VehicleAudio2017.h"
#include "vehicle/legacy/VehicleController2017.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// A legacy car without a body: the test sets its velocity, the frames do the rest.
struct LegacyCar {
    Runtime runtime;
    PhysicsSystem physics;
    VehicleController2017* car = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    Light* brake = nullptr;
    Light* reverse = nullptr;

    LegacyCar() {
        runtime.AddSystem(&physics);
        GameObject* root = GameObject::Create("Legacy");
        car = root->AddComponent<VehicleController2017>();
        for (size_t i = 0; i < 4; ++i) {
            wheels[i] = GameObject::Create("Wheel", root)->AddComponent<WheelCollider>();
            car->Wheel_Colliders[i] = wheels[i];
        }
        brake = GameObject::Create("Brake", root)->AddComponent<Light>();
        reverse = GameObject::Create("Reverse", root)->AddComponent<Light>();
        car->brakeLights = {brake};
        car->reverseLights = {reverse};
        car->lightMaterial = Material::Create("Lamp");
        car->gearsPower = {1, 0.8f, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    void Speed(float kmh) { car->velocity = Vec3(0, 0, kmh / 3.6f); }
};

TEST(LegacyGearBox, ShiftsEveryThirtyKilometresUpAndDownTheSweep) {
    LegacyCar t;
    t.Frames(1);
    // Each speed held a second: ten gears over 300 km/h, one gear per 30 km/h, up and back down.
    std::vector<float> sweep;
    for (int k = 0; k < 10; ++k) sweep.push_back(15.0f + 30.0f * k);
    for (int k = 8; k >= 0; --k) sweep.push_back(15.0f + 30.0f * k);
    for (float v : sweep) {
        t.Speed(v);
        t.Frames(60);
        EXPECT_EQ(t.car->currentGear, static_cast<int>(v / 30)) << "at " << v << " km/h";
    }
    // Past the top of the last gear there is no eleventh (nine up-shifts of 0.3 s each first).
    t.Speed(400);
    t.Frames(240);
    EXPECT_EQ(t.car->currentGear, 9);
}

TEST(LegacyGearBox, UpShiftWaitsTheShiftDelayDownShiftDoesNot) {
    LegacyCar t;
    t.Frames(1);
    t.Speed(45);
    t.Frames(12);  // 0.2 s: still waiting out the 0.3 s delay
    EXPECT_EQ(t.car->currentGear, 0);
    t.Frames(12);
    EXPECT_EQ(t.car->currentGear, 1);
    t.Speed(20);
    t.Frames(2);
    EXPECT_EQ(t.car->currentGear, 0);
    // Rolling backwards always sits in the first gear.
    t.Speed(100);
    t.Frames(120);
    ASSERT_GT(t.car->currentGear, 0);
    t.Speed(-100);
    t.Frames(2);
    EXPECT_EQ(t.car->currentGear, 0);
}

TEST(LegacyDrive, BrakesLightsAndMotorFollowTheTable) {
    struct Case {
        float throttle;
        bool hand, reversing;
        float front, rear;  // brake torque as fractions of brakePower (−1: left as it was)
        bool brakeLight;
        float intensity;
        bool reverseLight;
        float motor;  // rear motor torque, N·m
    } cases[] = {
        {0, false, false, 0.2f, 0.2f, false, 0, false, 0},            // at rest: all four hold B/5
        {0.07f, false, false, 0.2f, 0.2f, false, 0, false, 98},       // inside the dead zone
        {1, false, false, 0, 0, false, 0, false, 1400},               // driving forward
        {-0.5f, false, false, 0.5f, 0.25f, true, 0.1f, false, -700},  // braking while rolling forward
        {0.5f, false, true, 0.5f, 0.25f, true, 0.1f, false, 700},     // braking while rolling back
        {-1, false, true, 0, 0, false, 0, true, -700},                // reversing: reverse lights
        {0, true, false, -1, 1, true, 0.1f, false, 0},                // handbrake: rear only
    };
    for (const Case& c : cases) {
        LegacyCar t;
        t.car->canControll = true;
        for (WheelCollider* w : t.wheels) w->brakeTorque = 123;  // what the handbrake leaves
        t.car->Move(c.throttle, 0, c.hand);
        t.car->reversing = c.reversing;
        t.car->EngineStep(0.02f);
        const float B = t.car->brakePower;
        const std::string at = "throttle " + std::to_string(c.throttle) + (c.hand ? " hand" : "") +
                               (c.reversing ? " reversing" : "");
        for (size_t i = 0; i < 4; ++i) {
            const float want = i < 2 ? c.front : c.rear;
            EXPECT_FLOAT_EQ(t.wheels[i]->brakeTorque, want < 0 ? 123 : want * B) << at << " wheel " << i;
        }
        EXPECT_FLOAT_EQ(t.wheels[2]->motorTorque, c.motor) << at;
        EXPECT_FLOAT_EQ(t.wheels[0]->motorTorque, 0) << at;
        EXPECT_EQ(t.brake->intensity > 0, c.brakeLight) << at;
        EXPECT_EQ(t.reverse->intensity > 0, c.reverseLight) << at;
        EXPECT_FLOAT_EQ(t.car->lightMaterial->GetFloat("_Intensity"), c.intensity) << at;
    }
}

TEST(LegacyDrive, WithoutControlTheWheelsAreLeftAlone) {
    LegacyCar t;
    t.car->Move(1, 1, true);
    t.car->EngineStep(0.02f);
    for (WheelCollider* w : t.wheels) {
        EXPECT_EQ(w->motorTorque, 0);
        EXPECT_EQ(w->brakeTorque, 0);
        EXPECT_EQ(w->steerAngle, 0);
    }
}

TEST(LegacyDrive, SteerNarrowsFromRestToTopSpeed) {
    const struct { float kmh, want; } cases[] = {{0, 45}, {37, 27.5f}, {74, 10}, {150, 10}};
    for (const auto& c : cases) {
        LegacyCar t;
        t.car->canControll = true;
        t.car->currentSpeed = c.kmh;
        t.car->Move(1, -1, false);
        t.car->EngineStep(0.02f);
        EXPECT_FLOAT_EQ(t.wheels[0]->steerAngle, -c.want) << c.kmh << " km/h";
        EXPECT_FLOAT_EQ(t.wheels[2]->steerAngle, 0);
    }
}

TEST(LegacyDrive, LandedOnGroundIsRaisedOnceAtTheFirstUpwardMovement) {
    LegacyCar t;
    int raised = 0, step = 0, at = -1, firstUp = -1;
    t.car->LandedOnGround.Subscribe([&] {
        ++raised;
        at = step;
    });
    const float vertical[] = {0, -1, -2, 0.5f, 1, -1, 2, 0.3f};
    for (float vy : vertical) {
        ++step;
        t.car->velocity = Vec3(0, vy, 3);
        t.Frames(1);
        if (vy > 0 && firstUp < 0) firstUp = step;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(at, firstUp);
}

TEST(LegacyAudio, PitchStaysWithinItsBounds) {
    const struct {
        float revs, mult, min, max, want;
    } cases[] = {
        {0, 1, 0.4343f, 1.7f, 0.4343f}, {1, 1, 0.4343f, 1.7f, 1.7f},
        {0.5f, 1, 0.4f, 1.6f, 1.0f},    {0, 2, 0.4343f, 1.7f, 0.8686f},
        {1, 2, 0.4343f, 1.7f, 3.4f},    {0, 1, 2.0f, 1.7f, 1.7f},  // min above max
        {1.5f, 1, 0.4343f, 1.7f, 1.7f},                            // revs past 1 never pass the ceiling
    };
    for (const auto& c : cases) {
        VehicleAudio2017 a;
        a.pitchMultiplier = c.mult;
        a.PitchMin = c.min;
        a.PitchMax = c.max;
        EXPECT_NEAR(a.PitchFor(c.revs), c.want, 1e-5f) << "revs " << c.revs << " x" << c.mult;
    }
}

TEST(LegacyAudio, TheShiftClipPlaysBesideTheEngineNeverInItsPlace) {
    LegacyCar t;
    GameObject* root = t.car->gameObject();
    auto* engine = root->AddComponent<AudioSource>();
    auto* audio = root->AddComponent<VehicleAudio2017>();
    audio->EngineSound = AudioClip::SynthEngine(2000);
    audio->gearShiftClip = AudioClip::SynthUiClick();
    t.Frames(2);
    ASSERT_EQ(audio->audioSource.Get(), engine);
    ASSERT_NE(audio->gearSource.Get(), engine);
    audio->ChangeGear();
    EXPECT_EQ(engine->clip, audio->EngineSound);
    EXPECT_TRUE(engine->loop);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_EQ(audio->gearSource->clip, audio->gearShiftClip);
    EXPECT_FALSE(audio->gearSource->loop);
    // The engine's pitch follows the car's revs.
    t.car->Revs = 1;
    t.Frames(1);
    EXPECT_FLOAT_EQ(engine->pitch, audio->PitchFor(t.car->Revs));
}

TEST(LegacyModels, TheSteeringWheelTurnsWithTheCarOnceNotTwice) {
    LegacyCar t;
    GameObject* root = t.car->gameObject();
    root->transform.SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* sw = GameObject::Create("SteeringWheel", root);
    t.car->steeringWheel = sw;
    t.wheels[0]->steerAngle = 20;
    t.Frames(1);
    const Quat want = root->transform.rotation() * Quaternion::Euler(34, 0, -20);
    EXPECT_LT(Quaternion::Angle(sw->transform.rotation(), want), 0.01f);
}

// Skids, fed slips directly: one trail and one sound start per skid, the flag drops only at
// the lower threshold.
struct SkidRig {
    Runtime runtime;
    SkidMarks* skid = nullptr;
    AudioSource* sound = nullptr;
    GameObject* ground = nullptr;
    SkidRig() {
        GameObject* holder = GameObject::Create("Templates");
        holder->SetActive(false);
        GameObject* trail = GameObject::Create("Trail", holder);
        GameObject* road = GameObject::Create("RoadTrail", holder);
        GameObject* wheel = GameObject::Create("Wheel");
        skid = wheel->AddComponent<SkidMarks>();
        skid->skidMarkPrefab = trail;
        skid->roadFX = road;
        sound = wheel->AddComponent<AudioSource>();
        sound->clip = AudioClip::SynthTyreSkid();
        sound->loop = true;
        sound->playOnAwake = false;
        skid->skidSound = sound;
        ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>();
    }
    // Objects of that name loose in the world (trails left behind).
    static int Count(const char* name) {
        Runtime& rt = Runtime::Get();
        int n = 0;
        for (Transform* t : rt.RootsOf(&rt.ActiveScene()))
            if (t->gameObject()->name == name) ++n;
        return n;
    }
};

TEST(LegacySkids, HysteresisStartsOneTrailAndSoundPerSkid) {
    SkidRig r;
    const struct {
        float slip;
        bool skiding, sound;
        int started;
    } steps[] = {{0.05f, false, false, 0}, {0.08f, true, true, 1},  {0.05f, true, true, 1},
                 {0.08f, true, true, 1},   {-0.03f, true, true, 1}, {0.01f, false, false, 1},
                 {0.05f, false, false, 1}, {-0.08f, true, true, 2}, {0, false, false, 2}};
    const Collider* ground = r.ground->GetComponent<Collider>();
    for (const auto& s : steps) {
        r.skid->Step(s.slip, ground, Vec3(0));
        EXPECT_EQ(r.skid->skiding, s.skiding) << "slip " << s.slip;
        EXPECT_EQ(r.sound->isPlaying(), s.sound) << "slip " << s.slip;
        EXPECT_EQ(r.skid->skidsStarted(), s.started) << "slip " << s.slip;
    }
    // Both trails were left behind in the world; no road trail off the road.
    EXPECT_EQ(r.Count("skid"), 2);
    EXPECT_EQ(r.Count("RoadTrail"), 0);
}

TEST(LegacySkids, OnRoadGroundTheRoadEffectIsLaidToo) {
    SkidRig r;
    r.ground->tag = "Road";
    const Collider* ground = r.ground->GetComponent<Collider>();
    r.skid->Step(0.2f, ground, Vec3(1, 0, 2));
    r.skid->Step(0.2f, ground, Vec3(1, 0, 3));  // dragged along: now loose in the world
    r.skid->Step(0, ground, Vec3(1, 0, 4));
    EXPECT_EQ(r.Count("skid"), 1);
    EXPECT_EQ(r.Count("RoadTrail"), 1);
    // In the air the slip reads 0: a skid ends.
    r.skid->Step(0.2f, nullptr, Vec3(0));
    EXPECT_TRUE(r.skid->skiding);
    r.skid->Step(0, nullptr, Vec3(0));
    EXPECT_FALSE(r.skid->skiding);
    EXPECT_EQ(r.Count("RoadTrail"), 1);  // no road under the second skid
}

}  // namespace
