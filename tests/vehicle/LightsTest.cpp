// The car's lamps and tailpipe: headlight beams over the switches, the brake lamp's tail glow,
// the indicator's blink and tick over the shared timer, lamps breaking and mending, the detail
// levels by distance, and the exhaust's smoke and backfire window.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/TarnExhaust.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_LOD.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using LT = TarnLight::LightType;
using Ind = Tarn_CarController::IndicatorsOn;

// Lamps come back in the order the component query yields them, so index 0 in the tests below is
// the first one found and not a chosen side. A type the car lacks gives an empty vector, so a
// caller that indexes needs at least one such lamp.
std::vector<TarnLight*> Lamps(Tarn_CarController* car, LT type) {
    std::vector<TarnLight*> out;
    for (TarnLight* l : car->gameObject()->GetComponentsInChildren<TarnLight>(true))
        if (l->lightType == type) out.push_back(l);
    return out;
}

// `intensity` only tells lit from dark: a positive value means the lamp's own `defaultIntensity`
// is expected, and zero skips the other three numbers.
struct BeamCase {
    bool low, high;
    float intensity, range, angle, pitch;
};
class Headlight : public ::testing::TestWithParam<BeamCase> {};
TEST_P(Headlight, BeamFollowsTheSwitches) {
    const BeamCase& c = GetParam();
    VehicleWorld w;
    auto* car = w.Spawn();
    car->lowBeamHeadLightsOn = c.low;
    car->highBeamHeadLightsOn = c.high;
    // The intensity eases toward its target, so it gets a second of frames before being compared
    // to within 0.01.
    w.Seconds(1.0);
    auto heads = Lamps(car, LT::HeadLight);
    ASSERT_EQ(heads.size(), 2u);
    for (TarnLight* h : heads) {
        EXPECT_NEAR(h->light()->intensity, c.intensity > 0 ? h->defaultIntensity : 0, 0.01f);
        if (c.intensity > 0) {
            EXPECT_EQ(h->light()->range, c.range);
            EXPECT_EQ(h->light()->spotAngle, c.angle);
            EXPECT_NEAR(h->transform()->localEulerAngles().x, c.pitch, 0.01f);
        }
    }
}
// High beam wins over low: with both switches on the row equals high alone, twice the range (100
// against 50), half the cone (45 against 90) and no downward pitch.
INSTANTIATE_TEST_SUITE_P(Table, Headlight,
                         ::testing::Values(BeamCase{false, false, 0, 0, 0, 0},
                                           BeamCase{true, false, 1, 50, 90, 10},
                                           BeamCase{true, true, 1, 100, 45, 0},
                                           BeamCase{false, true, 1, 100, 45, 0}));

TEST(BrakeLight, FullUnderTheBrakeAQuarterWithLowBeamsElseDark) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Seconds(0.5);
    auto brakes = Lamps(car, LT::BrakeLight);
    ASSERT_EQ(brakes.size(), 2u);
    TarnLight* b = brakes[0];
    EXPECT_EQ(b->light()->intensity, 0);
    car->lowBeamHeadLightsOn = true;
    w.Seconds(0.5);
    EXPECT_NEAR(b->light()->intensity, 0.25f, 0.01f);
    car->externalController = true;  // the pedal written straight into the car
    // The pedal is written again before each of the 30 frames, so the lamp sees full braking for
    // as long as the fade needs.
    for (int i = 0; i < 30; ++i) {
        car->brakeInput = 1;
        w.Frames(1);
    }
    EXPECT_NEAR(b->light()->intensity, b->defaultIntensity, 0.01f);
    // The tail lamp's own glass glows with it.
    EXPECT_GT(b->emission[0].initialized(), 0);
}

TEST(Fade, EasesTowardTheTargetAndSnapsOffBelowAThreshold) {
    // A third argument of 0.01 covers a fifth of the way from 0 to 1, a rate of 20 per unit.
    EXPECT_FLOAT_EQ(TarnLight::Fade(0, 1, 0.01f, 1), 0.2f);
    // The same rate would overshoot twentyfold here, so the step has to stop at the target.
    EXPECT_FLOAT_EQ(TarnLight::Fade(0.5f, 1, 1, 1), 1);
    // One such step from 0.8 would still leave about 0.6, so the zero comes from the target 0.04
    // being under the threshold, not from the eased value.
    EXPECT_FLOAT_EQ(TarnLight::Fade(0.8f, 0.04f, 0.01f, 1), 0);
}

// `timer` is written into the car's shared blink timer before a single lamp step; `ticks` is
// whether the sound should be playing after it.
struct IndicatorCase {
    Ind state;
    float timer;
    bool leftLit, rightLit, ticks;
};
class Indicator : public ::testing::TestWithParam<IndicatorCase> {};
TEST_P(Indicator, BlinksBySideAndTimer) {
    const IndicatorCase& c = GetParam();
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Frames(2);
    car->indicatorsOn = c.state;
    car->indicatorTimer = c.timer;
    // Update is called by hand instead of running a frame, so nothing else in a frame can move the
    // timer off the case's value first.
    for (TarnLight* l : Lamps(car, LT::Indicator)) l->Update();  // one step at this timer
    for (TarnLight* l : Lamps(car, LT::Indicator)) {
        // The side is read from the lamp's place in the car's space, negative x being left, so
        // neither names nor query order matter.
        const bool left = car->transform()->InverseTransformPoint(l->transform()->position()).x < 0;
        EXPECT_EQ(l->light()->intensity > 0, left ? c.leftLit : c.rightLit) << l->gameObject()->name;
    }
    AudioSource* tick = Lamps(car, LT::Indicator)[0]->indicatorSound();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->isPlaying(), c.ticks);
    // Switching off also rewinds the timer, so the next signal begins in its lit phase, which the
    // table puts at 0.
    if (c.state == Ind::Off) EXPECT_EQ(car->indicatorTimer, 0);
}
INSTANTIATE_TEST_SUITE_P(Table, Indicator,
                         ::testing::Values(IndicatorCase{Ind::Left, 0, true, false, true},
                                           IndicatorCase{Ind::Left, 0.04f, true, false, true},
                                           IndicatorCase{Ind::Left, 0.3f, true, false, false},
                                           IndicatorCase{Ind::Left, 0.5f, false, false, false},
                                           IndicatorCase{Ind::Right, 0.3f, false, true, false},
                                           IndicatorCase{Ind::All, 0.04f, true, true, true},
                                           IndicatorCase{Ind::All, 0.7f, false, false, false},
                                           IndicatorCase{Ind::Off, 0.3f, false, false, false}));

TEST(LightDamage, BreaksAtThirtyFiveAndARepairMendsIt) {
    VehicleWorld w;
    auto* car = w.Spawn();
    car->lowBeamHeadLightsOn = true;
    w.Seconds(0.5);
    TarnLight* h = Lamps(car, LT::HeadLight)[0];
    // Hits add up at ten points per unit: 3.0 leaves 70, and the next 3.5 lands exactly on 35, so
    // the limit itself already counts as broken.
    h->OnCollision(3.0f);
    EXPECT_FALSE(h->broken());
    h->OnCollision(3.5f);  // 100 − 65 = 35
    EXPECT_TRUE(h->broken());
    // One frame must be enough to go dark although the low beams are still on. That switch is
    // never touched again, so the mended lamp lights up by itself.
    w.Frames(1);
    EXPECT_EQ(h->light()->intensity, 0);
    h->OnRepair();
    EXPECT_FALSE(h->broken());
    EXPECT_EQ(h->strength, 100);
    w.Seconds(0.5);
    EXPECT_GT(h->light()->intensity, 0);
}

struct LodCase {
    float distance;
    int level;
};
class LodLevels : public ::testing::TestWithParam<LodCase> {};
TEST_P(LodLevels, ByDistanceWithBiasTwo) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Frames(3);
    auto* lod = car->gameObject()->GetComponent<Tarn_LOD>();
    ASSERT_NE(lod, nullptr);
    lod->Step(30);  // start from level 2
    lod->Step(GetParam().distance);
    EXPECT_EQ(lod->level(), GetParam().level);
    // The groups are cumulative and a higher level shows more: level 0 keeps only group 0, level 2
    // keeps all three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lod->lodGroup[static_cast<size_t>(i)].active, i <= GetParam().level) << i;
    if (GetParam().level < 1)
        EXPECT_FALSE(car->gameObject()->transform.Find("Hood Camera")->gameObject()->activeSelf());
}
// Starting from level 2, 90 drops to 1 and 150 to 0, but 250 expects the starting level 2 and not
// 0.
INSTANTIATE_TEST_SUITE_P(Table, LodLevels,
                         ::testing::Values(LodCase{40, 2}, LodCase{90, 1}, LodCase{150, 0}, LodCase{250, 2}));

TEST(Exhaust, SmokesAtIdleAndBackfiresForHalfASecondAtMostOffThrottle) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Seconds(1.0);
    auto* ex = car->gameObject()->GetComponentInChildren<TarnExhaust>();
    ASSERT_NE(ex, nullptr);
    ASSERT_TRUE(car->engineRunning);
    EXPECT_TRUE(ex->smoke()->emission.enabled);
    EXPECT_FLOAT_EQ(ex->smoke()->emission.rateOverTime, ex->minEmission);
    // Lift off at 5200 rpm: flames for no more than half a second.
    car->SetCanControl(false);
    int flamingFrames = 0;
    for (int i = 0; i < 60; ++i) {
        // Both values are set again before each update, because the frame at the end of the loop
        // runs the car and may change them.
        car->engineRPM = 5200;
        car->throttleInput = 0;
        ex->Update();
        flamingFrames += ex->flaming();
        w.runtime.Frame(1.0 / 60);
    }
    EXPECT_GT(flamingFrames, 0);
    // Sixty frames of 1/60 s make one second, so half a second is 30 frames; 32 leaves two frames
    // of slack at the edges.
    EXPECT_LE(flamingFrames, 32);
    // Nitrous: the boost colour, as long as it lasts.
    car->boostInput = 1;
    ex->Update();
    EXPECT_TRUE(ex->flaming());
    EXPECT_EQ(ex->flameLight()->color, ex->boostFlameColor);
}

}  // namespace
}  // namespace TarnTest
