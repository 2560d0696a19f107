// The car's sounds: the engine layers' shares over rpm, the pitch and idle with the engine off,
// the brake squeal's rules (silent in reverse and without brake torque, never NaN), one-shots
// that live one clip length, the turbo's blow-off only on a falling boost, and the stored
// master volume and mute.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/PrefsKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/StoredAudio.h"
#include "vehicle/Tarn_CarAudio.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

// One row of the table: engine speed as a fraction of the 7000 rpm limit, and the share each layer
// should have there.
struct ShareCase {
    float rpmFraction, low, medium, high;
};
class EngineShares : public ::testing::TestWithParam<ShareCase> {};
TEST_P(EngineShares, LayersCrossFadeOverRpm) {
    const auto s = Tarn_CarAudio::Shares(GetParam().rpmFraction * 7000, 7000);
    EXPECT_NEAR(s.low, GetParam().low, 1e-5f);
    EXPECT_NEAR(s.medium, GetParam().medium, 1e-5f);
    EXPECT_NEAR(s.high, GetParam().high, 1e-5f);
}
// At half the limit, 3500 rpm, low has 0.625 and medium 0.75 while high is still silent. At the
// limit high is full, and the other two have dropped to 0.25 and 0.5 rather than to nothing.
INSTANTIATE_TEST_SUITE_P(Table, EngineShares,
                         ::testing::Values(ShareCase{0, 0, 0, 0}, ShareCase{0.25f, 0.5f, 0.25f, 0},
                                           ShareCase{0.5f, 0.625f, 0.75f, 0}, ShareCase{1, 0.25f, 0.5f, 1}));

// Inputs go to BrakeVolume in this order, followed by a fixed 0.1, which is also the loudest
// result the table expects.
struct BrakeCase {
    int direction;
    float fl, fr, brakeTorque, rpm, expected;
};
class BrakeSqueal : public ::testing::TestWithParam<BrakeCase> {};
TEST_P(BrakeSqueal, ForwardOnlyAndNeverNaN) {
    const BrakeCase& c = GetParam();
    const float v = Tarn_CarAudio::BrakeVolume(c.direction, c.fl, c.fr, c.brakeTorque, c.rpm, 0.1f);
    EXPECT_FALSE(std::isnan(v));
    EXPECT_NEAR(v, c.expected, 1e-6f);
}
// The first row gives the full 0.1. Halving fl and fr to 1000 against a brakeTorque of 2000 halves
// it, and so does lowering rpm from 100 to 25. The last two rows have a brakeTorque of 0, where a
// plain ratio would be NaN or infinite; both must give 0.
INSTANTIATE_TEST_SUITE_P(Table, BrakeSqueal,
                         ::testing::Values(BrakeCase{1, 2000, 2000, 2000, 100, 0.1f},
                                           BrakeCase{1, 1000, 1000, 2000, 100, 0.05f},
                                           BrakeCase{1, 2000, 2000, 2000, 25, 0.05f},
                                           BrakeCase{-1, 2000, 2000, 2000, 100, 0},
                                           BrakeCase{1, 0, 0, 0, 100, 0}, BrakeCase{1, 500, 500, 0, 100, 0}));

TEST(CarAudio, LayersArePitchedByRpmAndSilentWithTheEngineOff) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Seconds(1.0);
    auto* audio = car->gameObject()->GetComponent<Tarn_CarAudio>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(car->gameObject()->transform.Find("All Audio Sources/Engine Sound Medium AudioSource"),
              nullptr);
    ASSERT_TRUE(car->engineRunning);
    const float idlePitch = audio->enginePitch();
    EXPECT_GT(idlePitch, audio->minEngineSoundPitch - 1e-4f);
    EXPECT_GT(audio->engineSoundIdle->volume, 0.5f);
    car->KillEngine();
    // The checks below compare with exactly 0, so the engine needs time to wind down completely,
    // not just to start falling.
    w.Seconds(2.0);
    EXPECT_EQ(audio->enginePitch(), 0);
    EXPECT_EQ(audio->engineSoundHigh->pitch, 0);
    EXPECT_EQ(audio->engineSoundIdle->volume, 0);
}

TEST(CarAudio, AOneShotLivesOneClipLength) {
    VehicleWorld w;
    GameObject* owner = GameObject::Create("Owner");
    auto clip = AudioClip::SynthCrash(0);
    AudioSource* s =
        Tarn_Core::NewAudioSource(owner, "Crash Sound AudioSource", 5, 20, 1, clip, false, true, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->dopplerLevel, 0.5f);
    EXPECT_EQ(s->transform()->parent()->gameObject()->name, "All Audio Sources");
    // The Ref turns false once the object is destroyed, so it can still be asked after the clip
    // has ended, when the raw pointer s no longer may be used.
    Ref<GameObject> go = s->gameObject();
    // The two waits bracket the end of the clip: the first stops 0.1 s before it, the second runs
    // to 0.1 s past it.
    w.Seconds(clip->length() - 0.1f);
    EXPECT_TRUE(go);
    w.Seconds(0.2);
    EXPECT_FALSE(go);
    // Both distances 0: a flat sound.
    EXPECT_EQ(Tarn_Core::NewAudioSource(owner, "Flat", 0, 0, 1, clip, false, false, false)->spatialBlend, 0);
}

TEST(CarAudio, TurboBlowsOffOnlyWhenTheBoostFalls) {
    VehicleWorld w;
    auto* car = w.Spawn();
    car->useTurbo = true;
    w.Frames(2);
    auto* audio = car->gameObject()->GetComponent<Tarn_CarAudio>();
    ASSERT_TRUE(audio->turboSound && audio->blowSound);  // made when the turbo came on
    car->SetCanControl(false);
    // Calls FixedUpdate directly, so no world frames run in between, and writes the boost before
    // each call so that every step sees exactly the given value.
    auto run = [&](float boost, int steps) {
        for (int i = 0; i < steps; ++i) {
            car->turboBoost = boost;
            audio->FixedUpdate();
        }
    };
    run(28, 200);  // rising to a steady 28: no blow-off
    EXPECT_FALSE(audio->blowSound->isPlaying());
    audio->turboSound->volume = 1;  // came from full boost
    // A single step with the boost 2 below the steady 28 must be enough to start the sound.
    run(26, 1);
    EXPECT_TRUE(audio->blowSound->isPlaying());
}

// Checks the pure rule first, then the path from stored preferences to the listener. Mute wins
// over any volume, a volume of 3 is clamped to 1, and NaN becomes silence.
TEST(StoredAudio, VolumeAndMuteReachTheListener) {
    EXPECT_FLOAT_EQ(StoredAudio::VolumeFor(0.4f, 0), 0.4f);
    EXPECT_FLOAT_EQ(StoredAudio::VolumeFor(0.4f, 1), 0);
    EXPECT_FLOAT_EQ(StoredAudio::VolumeFor(3, 0), 1);
    EXPECT_FLOAT_EQ(StoredAudio::VolumeFor(std::nanf(""), 0), 0);
    PlayerPrefs::SetFloat(std::string(PrefsKeys::SoundVolume), 0.3f);
    StoredAudio::Apply();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
    PlayerPrefs::SetInt(std::string(PrefsKeys::SoundMute), 1);
    StoredAudio::Apply();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0);
    // With both keys gone Apply falls back to full volume, unmuted. This also restores the static
    // listener volume, which would otherwise stay at 0 for later tests in the same process.
    PlayerPrefs::DeleteKey(std::string(PrefsKeys::SoundVolume));
    PlayerPrefs::DeleteKey(std::string(PrefsKeys::SoundMute));
    StoredAudio::Apply();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1);
}

}  // namespace
}  // namespace TarnTest
