// Play state is tracked the same with or without a sound device; these run with none.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

using namespace TarnEngine;

namespace {
// A 1 s clip of a quiet tone.
std::shared_ptr<AudioClip> OneSecondClip() {
    // 1000 mono samples at 1000 per second last exactly 1 s, so times in these tests can be read
    // as fractions of the clip.
    return AudioClip::FromSamples("tone", 1000, 1, std::vector<std::int16_t>(1000, 1000));
}
}  // namespace

// Drives a device-less audio system with hand-stepped frames, so play time depends on the frames
// run and not on the wall clock.
class AudioSourceStateTest : public ::testing::Test {
protected:
    AudioSourceStateTest() : audio(AudioSystem::Create(false)) { runtime.AddSystem(audio.get()); }
    ~AudioSourceStateTest() override {
        // The runtime must let go of the system while it still exists. The listener's pause and
        // volume are static, so they are reset here or they would carry over into the next test.
        runtime.RemoveSystem(audio.get());
        AudioListener::pause = false;
        AudioListener::volume = 1;
    }
    // The source is returned idle: the clip is assigned only after the component was added, and
    // tests start it themselves.
    AudioSource* NewSource() {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = OneSecondClip();
        return s;
    }
    void Seconds(double s) {
        // Runs 10 ms frames, so 0.3 s is 30 of them. Adding 0.5 rounds to the nearest count, so a
        // product just under a whole number does not lose a frame.
        for (int i = 0, n = static_cast<int>(s * 100 + 0.5); i < n; ++i) runtime.Frame(0.01);
    }

    // Declared before the audio system, so it is destroyed after it.
    Runtime runtime;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSourceStateTest, SilentSystemStillExists) {
    EXPECT_EQ(AudioSystem::Instance(), audio.get());
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceStateTest, ClockTable) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> setup;
        double seconds;
        bool playing;
        float time;
    };
    // Each setup runs after Play, so it acts on a source that is already playing. Time advances by
    // seconds times pitch: 0.25 s at pitch 2 reaches 0.5, and a loop at 1.5 s wraps to 0.5. A
    // listener pause freezes the time but still reports playing, unlike the source's own Pause; a
    // finished or stopped source reads 0.
    const Case cases[] = {
        {"halfway", [](AudioSource&) {}, 0.5, true, 0.5f},
        {"ends after its length", [](AudioSource&) {}, 1.1, false, 0.0f},
        {"loop wraps", [](AudioSource& s) { s.loop = true; }, 1.5, true, 0.5f},
        {"pitch 2 runs twice as fast", [](AudioSource& s) { s.pitch = 2; }, 0.25, true, 0.5f},
        {"pitch 0 holds still", [](AudioSource& s) { s.pitch = 0; }, 2.0, true, 0.0f},
        {"paused holds", [](AudioSource& s) { s.Pause(); }, 0.5, false, 0.0f},
        {"stopped", [](AudioSource& s) { s.Stop(); }, 0.5, false, 0.0f},
        {"seek", [](AudioSource& s) { s.SetTime(0.75f); }, 0.1, true, 0.85f},
        {"a new clip stops it", [](AudioSource& s) { s.clip = OneSecondClip(); }, 0.1, false, 0.0f},
        {"listener pause holds", [](AudioSource&) { AudioListener::pause = true; }, 0.5, true, 0.0f},
        {"unless ignored",
         [](AudioSource& s) {
             AudioListener::pause = true;
             s.ignoreListenerPause = true;
         },
         0.5, true, 0.5f},
    };
    for (const Case& c : cases) {
        // The listener pause cases leave this static flag set, which would freeze the case that
        // follows.
        AudioListener::pause = false;
        AudioSource* s = NewSource();
        s->Play();
        c.setup(*s);
        Seconds(c.seconds);
        EXPECT_EQ(s->isPlaying(), c.playing) << c.name;
        // The tolerance allows one 10 ms frame and a little rounding.
        EXPECT_NEAR(s->time(), c.time, 0.011) << c.name;
    }
}

TEST_F(AudioSourceStateTest, PauseAndUnpauseResumeWhereItWas) {
    AudioSource* s = NewSource();
    s->Play();
    Seconds(0.3);
    s->Pause();
    EXPECT_TRUE(s->isPaused());
    Seconds(0.5);
    s->UnPause();
    Seconds(0.2);
    EXPECT_TRUE(s->isPlaying());
    // 0.3 s before the pause plus 0.2 s after it; the 0.5 s spent paused does not count.
    EXPECT_NEAR(s->time(), 0.5f, 0.011);
}

TEST_F(AudioSourceStateTest, OneShotsLastTheirClipAndStopEndsThem) {
    AudioSource* s = NewSource();
    auto click = AudioClip::SynthUiClick();
    s->PlayOneShot(click);
    s->PlayOneShot(click, 0.5f);
    EXPECT_EQ(s->playingOneShots(), 2);
    EXPECT_FALSE(s->isPlaying());  // one-shots do not start the source's own clip
    // The click lasts 0.04 s, so both are still running at 0.03 s and finished at 0.05 s.
    Seconds(0.03);
    EXPECT_EQ(s->playingOneShots(), 2);
    Seconds(0.02);
    EXPECT_EQ(s->playingOneShots(), 0);
    s->PlayOneShot(OneSecondClip());
    s->Stop();
    EXPECT_EQ(s->playingOneShots(), 0);
    // A null clip is ignored and does not count as a playing one-shot.
    s->PlayOneShot(nullptr);
    EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioSourceStateTest, PlayOnAwakeFollowsActivation) {
    GameObject* go = GameObject::Create("Engine");
    // Deactivated before the source is added, so the clip and loop flag are in place when
    // activation starts it.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = OneSecondClip();
    s->loop = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Play-on-awake is read at each activation, so clearing it now stops the next one from
    // starting the clip.
    s->playOnAwake = false;
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceStateTest, VolumeThroughMixerTreeAndListener) {
    AudioMixer mixer;
    AudioSource* s = NewSource();
    s->volume = 0.8f;
    s->outputAudioMixerGroup = mixer.vehicles;
    mixer.master->volume = 0.5f;
    mixer.sfx->volume = 0.5f;
    // Volumes multiply up the tree: 0.8 for the source, 0.5 for sfx and 0.5 for master give 0.2.
    // The vehicles group sits under sfx and is still at full volume.
    EXPECT_NEAR(s->EffectiveVolume(), 0.2f, 1e-6);
    AudioListener::volume = 0.5f;
    EXPECT_NEAR(s->EffectiveVolume(), 0.1f, 1e-6);
    s->ignoreListenerVolume = true;
    EXPECT_NEAR(s->EffectiveVolume(), 0.2f, 1e-6);
    mixer.sfx->mute = true;
    EXPECT_EQ(s->EffectiveVolume(), 0.0f);
    mixer.sfx->mute = false;
    mixer.music->volume = 0;  // a sibling branch does not matter
    EXPECT_NEAR(s->EffectiveVolume(), 0.2f, 1e-6);
    // -6.0206 dB is 10^(-6.0206 / 20), about 0.5, which halves 0.2 to 0.1. The listener's 0.5 is
    // still ignored at this point.
    mixer.vehicles->SetVolumeDecibels(-6.0206f);
    EXPECT_NEAR(s->EffectiveVolume(), 0.1f, 1e-4);
    EXPECT_EQ(mixer.FindGroup("UI"), mixer.ui);
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
}

TEST_F(AudioSourceStateTest, SourcesOutliveTheSystemHarmlessly) {
    AudioSource* s = NewSource();
    s->Play();
    runtime.RemoveSystem(audio.get());
    audio.reset();
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
    // With no system left, these calls must work on the source's own state alone.
    s->Stop();
    s->Play();
    s->PlayOneShot(OneSecondClip());
    EXPECT_TRUE(s->isPlaying());
    // The fixture's destructor unregisters whatever audio points to, so a system is put back for
    // it.
    audio = AudioSystem::Create(false);
    runtime.AddSystem(audio.get());
}
