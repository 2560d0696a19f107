// The real OpenAL mixer: the null backend (silent) for voice bookkeeping, and the wave
// backend, run in a child process (OpenAL reads its configuration once per process), for
// what actually reaches the output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <AL/al.h>

#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/TestSupport.h"
#include "support/WaveChild.h"

using namespace TarnEngine;

namespace {
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetHeadless(false);
        audio = AudioSystem::Create(true);
        runtime.AddSystem(audio.get());
        if (!audio->hasDevice())
            GTEST_FAIL() << "OpenAL opened no device (ALSOFT_DRIVERS=" << (getenv("ALSOFT_DRIVERS") ?: "")
                         << ")";
    }
    void TearDown() override {
        runtime.RemoveSystem(audio.get());
        audio.reset();
        Application::SetHeadless(true);
    }
    Runtime runtime;
    std::unique_ptr<AudioSystem> audio;
};

class AudioNullDeviceTest : public DeviceFixture {};
class AudioWaveChild : public DeviceFixture {};
}  // namespace

TEST_F(AudioNullDeviceTest, VoicesFollowPlayStateAndFiltersApply) {
    EXPECT_TRUE(audio->hasEfx());
    GameObject* car = GameObject::Create("Car");
    car->transform.SetPosition({0, 0, 10});
    auto* engine = car->AddComponent<AudioSource>();
    engine->clip = AudioClip::SynthEngine(2000);
    engine->loop = true;
    engine->spatialBlend = 1;
    engine->minDistance = 5;
    engine->maxDistance = 50;
    car->AddComponent<AudioLowPassFilter>()->cutoffFrequency = 3000;
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    engine->Play();
    EXPECT_EQ(audio->voiceCount(), 1);
    engine->PlayOneShot(AudioClip::SynthUiClick());
    EXPECT_EQ(audio->voiceCount(), 2);
    for (int i = 0; i < 10; ++i) {
        car->transform.SetPosition({0, 0, 10.0f + i});
        runtime.Frame(1.0 / 60);
    }
    EXPECT_EQ(audio->voiceCount(), 1);  // the click ended and gave its voice back
    engine->Stop();
    EXPECT_EQ(audio->voiceCount(), 0);
    engine->Play();
    Runtime::Get().Destroy(car);
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(audio->voiceCount(), 0);
}

// Run only inside the child process the next test starts.
TEST_F(AudioWaveChild, DISABLED_PlayHornIntoTheWaveFile) {
    auto* horn = GameObject::Create("Horn")->AddComponent<AudioSource>();
    horn->clip = AudioClip::SynthHorn();
    horn->loop = true;
    horn->Play();
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(17));  // the wave writer runs in real time
    }
    EXPECT_TRUE(horn->isPlaying());
}

TEST(AudioWaveOutputTest, PlayedClipReachesTheOutputFile) {
    TarnTest::TempDir dir;
    const std::string wav = (dir / "out.wav").string(), conf = (dir / "alsoft.conf").string();
    ASSERT_TRUE(TarnTest::RunWaveChild("AudioWaveChild.DISABLED_PlayHornIntoTheWaveFile", wav, conf))
        << "the child run failed";

    auto out = AudioClip::LoadWav(wav);
    ASSERT_TRUE(out);
    EXPECT_GT(out->length(), 0.2f);
    EXPECT_GT(out->Peak(), 0.05f);  // the horn, not silence
}

// Doppler comes from the source's movement, scaled by its dopplerLevel, into OpenAL's
// right-handed space (z negated).
TEST_F(AudioNullDeviceTest, SourceVelocityFollowsMovementAndDopplerLevel) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    struct Case {
        float dopplerLevel;
        bool is3D;
        float expectedAlZ;  // m/s
    };
    const float speed = 30.0f;  // m/s toward the listener along world -z
    for (Case c :
         {Case{1, true, speed}, Case{0.5f, true, speed * 0.5f}, Case{0, true, 0}, Case{1, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "dopplerLevel " << c.dopplerLevel << (c.is3D ? " 3-D" : " 2-D"));
        GameObject* car = GameObject::Create("Car");
        car->transform.SetPosition({0, 0, 20});
        auto* s = car->AddComponent<AudioSource>();
        s->clip = AudioClip::SynthEngine(3000);
        s->loop = true;
        s->spatialBlend = c.is3D ? 1.0f : 0.0f;
        s->dopplerLevel = c.dopplerLevel;
        s->Play();
        for (int i = 1; i <= 5; ++i) {
            car->transform.SetPosition({0, 0, 20 - speed * i / 60.0f});
            runtime.Frame(1.0 / 60);
        }
        ASSERT_NE(s->voice(), 0u);
        ALfloat v[3] = {9, 9, 9};
        alGetSourcefv(s->voice(), AL_VELOCITY, v);
        EXPECT_NEAR(v[0], 0, 1e-3);
        EXPECT_NEAR(v[2], c.expectedAlZ, 0.05f);
        Runtime::Get().Destroy(car);
        runtime.Frame(1.0 / 60);
    }
}
