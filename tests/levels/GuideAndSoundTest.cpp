// The turn-signal guide and the one-shot sound pool.
#include <gtest/gtest.h>

#include "levels/FlashLight.h"
#include "levels/LevelFixture.h"
#include "levels/SoundFactory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

class Guide : public TarnTest::LevelFixture {
protected:
    void SetUp() override {
        car = GameObject::Create("Car");
        guide = car->AddComponent<FlashLight>();
        for (float x : {-1.0f, 1.0f}) {
            GameObject* lamp = GameObject::Create(x < 0 ? "Left" : "Right", car);
            lamp->transform.SetLocalPosition({x, 0.5f, 2});
            guide->flashLights.push_back(lamp->AddComponent<Light>());
        }
        target = GameObject::Create("Gate");
        Frames(2);  // the lamps are taken after the first frame
    }
    float Left() const { return guide->flashLights[0]->intensity; }
    float Right() const { return guide->flashLights[1]->intensity; }
    GameObject* car = nullptr;
    FlashLight* guide = nullptr;
    GameObject* target = nullptr;
};

// A gate on the left blinks the left lamp, 0.47 s dark then 0.47 s lit; moved to the right,
// the right lamp takes over and the left one goes dark.
TEST_F(Guide, BlinksTheNearerSideWithItsPeriodAndSwitchesSides) {
    target->transform.SetPosition({-10, 0, 20});
    guide->SetTarget(&target->transform);
    Frames(1);
    EXPECT_TRUE(guide->fLeft);
    EXPECT_EQ(Left(), 0);
    Run(0.40);
    EXPECT_EQ(Left(), 0);
    Run(0.10);  // 0.5 s: lit
    EXPECT_EQ(Left(), 1);
    Run(0.40);  // 0.9 s: still lit
    EXPECT_EQ(Left(), 1);
    Run(0.10);  // 1.0 s: the second period began
    EXPECT_EQ(Left(), 0);
    EXPECT_EQ(Right(), 0);  // the other side stays dark
    target->transform.SetPosition({10, 0, 20});
    Frames(1);
    EXPECT_TRUE(guide->fRight);
    EXPECT_FALSE(guide->fLeft);
    EXPECT_EQ(Left(), 0);
    Run(0.5);
    EXPECT_EQ(Right(), 1);
    EXPECT_EQ(Left(), 0);
}

TEST_F(Guide, DeadAheadStopsBothAndSaysCancelOnce) {
    LogCapture logs;
    target->transform.SetPosition({0, 0, 20});
    guide->SetTarget(&target->transform);
    Run(2);
    EXPECT_FALSE(guide->fLeft || guide->fRight);
    EXPECT_EQ(logs.Count("Cancel"), 1);
    runtime.Destroy(target);  // a gate removed under the guide
    Run(0.2);
    EXPECT_EQ(logs.Errors().size(), 0u);
}

class Pool : public TarnTest::LevelFixture {};

// Three sounds at once with two pooled sources: a third source is added and all play; each
// goes back to the pool after its clip's length in real seconds, paused game or not.
TEST_F(Pool, GrowsWhenBusyAndReturnsSourcesInRealTime) {
    GameObject* go = GameObject::Create("SoundFactory");
    for (int i = 0; i < 2; ++i) go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* pool = go->AddComponent<SoundFactory>();
    ASSERT_EQ(SoundFactory::Instance(), pool);
    EXPECT_EQ(pool->PoolSize(), 2);
    auto clip = AudioClip::SynthCrash(0);  // 1.2 s
    for (int i = 0; i < 3; ++i) pool->PlayAudio(clip, i == 2);
    EXPECT_EQ(pool->PoolSize(), 3);
    EXPECT_EQ(pool->_activeAudioSources.size(), 3u);
    for (auto& s : pool->_activeAudioSources) EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0);
    Run(clip->length() + 0.1);
    EXPECT_EQ(pool->_activeAudioSources.size(), 0u);
    EXPECT_EQ(pool->_availableAudioSources.size(), 3u);
    for (auto& s : pool->_availableAudioSources) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->clip, nullptr);
    }
    // A second pool removes itself.
    GameObject* other = GameObject::Create("SoundFactory2");
    other->AddComponent<SoundFactory>();
    Frames(1);
    EXPECT_EQ(SoundFactory::Instance(), pool);
    runtime.Destroy(go);
    Frames(1);
}

}  // namespace
