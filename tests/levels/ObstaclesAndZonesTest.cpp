// The city's knock-over obstacles and area switches: a hit by the player's car plays one sound
// at a time, stepping through the clips and wrapping, and the obstacle goes once the player is
// beyond its radius; other things hitting it do nothing. The zones react to the player's
// "Player" collider only (confetti to anything), showing and hiding their parts on enter and
// leave; the car-change container hides in the city levels only.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "levels/LevelFixture.h"
#include "levels/pickups/CollidableObject.h"
#include "levels/zones/CarContainerChecker.h"
#include "levels/zones/CarSwitchNoticeTrigger.h"
#include "levels/zones/CitytoPort.h"
#include "levels/zones/Confeti.h"
#include "levels/zones/citycoll.h"
#include "levels/zones/partcity.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

class ObstaclesAndZones : public TarnTest::LevelFixture {
protected:
    // A collider tagged `tag` on a root tagged `rootTag`.
    Collider* Body(const std::string& tag, const std::string& rootTag = "Player") {
        GameObject* root = GameObject::Create("Car" + tag + rootTag);
        root->tag = rootTag;
        GameObject* body = GameObject::Create("Body", root);
        body->tag = tag;
        return body->AddComponent<BoxCollider>();
    }
    static Collision Hit(Collider* c) {
        Collision hit;
        hit.collider = c;
        hit.gameObject = c->gameObject();
        return hit;
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        return AudioClip::FromSamples(name, 1000, 1,
                                      std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000), 0));
    }
};

TEST_F(ObstaclesAndZones, AHitPlaysOneSoundAtATimeAndCyclesTheClips) {
    GameObject* cone = GameObject::Create("Cone");
    auto* source = cone->AddComponent<AudioSource>();
    auto* bits = GameObject::Create("Bits", cone)->AddComponent<ParticleSystem>();
    bits->main.playOnAwake = false;
    bits->main.loop = false;
    bits->emission.rateOverTime = 0;
    auto* obstacle = cone->AddComponent<Game::CollidableObject>();
    obstacle->_sounds = {Clip("a", 0.5f), Clip("b", 0.5f)};
    Frames(1);
    Collider* player = Body("Player");
    Collider* traffic = Body("AI", "AI");

    obstacle->OnCollisionEnter(Hit(traffic));
    EXPECT_FALSE(obstacle->wasCollision());
    EXPECT_EQ(source->clip, nullptr);

    // (hit, expected clip after it, index after it); 0.6 s pass after the entries marked.
    const struct {
        bool wait;
        const char* clip;
        int index;
    } steps[] = {{false, "a", 1}, {false, "a", 1}, {true, "b", 2}, {true, "a", 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].wait) Run(0.6);
        obstacle->OnCollisionEnter(Hit(player));
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name, steps[i].clip);
        EXPECT_EQ(obstacle->soundIndex(), steps[i].index);
        EXPECT_TRUE(obstacle->isPlayingSound());
    }
    EXPECT_GT(bits->particleCount(), 0);

    // It stays while the player is near, and goes once the player is beyond the radius.
    Run(0.2);
    EXPECT_FALSE(cone->IsDestroyPending());
    player->transform()->root()->SetPosition({0, 0, Game::CollidableObject::SphereRadius + 1});
    Frames(2);
    EXPECT_EQ(runtime.Find("Cone"), nullptr);
}

TEST_F(ObstaclesAndZones, ZonesShowAndHideTheirPartsForThePlayerOnly) {
    GameObject *a = GameObject::Create("A"), *b = GameObject::Create("B"), *c = GameObject::Create("C");
    auto* port = GameObject::Create("Port")->AddComponent<Scenes::CitytoPort>();
    port->city = a, port->traffic = b, port->airport = c;
    auto* coll = GameObject::Create("Coll")->AddComponent<Scenes::citycoll>();
    coll->city = a, coll->container = b, coll->level = c;
    auto* part = GameObject::Create("Part")->AddComponent<Scenes::partcity>();
    part->citypart1 = a, part->citypart2 = b;
    Collider* player = Body("Player");
    Collider* marker = Body("Front");
    Collider* traffic = Body("AI", "AI");

    enum Zone { PortZone, CollZone, PartZone };
    const struct {
        Zone zone;
        bool enter;
        Collider* who;
        bool a, b, c;  // shown after the event, all starting shown
    } cases[] = {
        {PortZone, true, player, false, false, true},   {PortZone, false, player, true, true, false},
        {PortZone, true, traffic, true, true, true},    {PortZone, true, marker, true, true, true},
        {CollZone, false, player, false, false, false}, {CollZone, true, player, true, true, true},
        {CollZone, false, traffic, true, true, true},   {PartZone, true, player, false, true, true},
        {PartZone, false, player, true, true, true},    {PartZone, true, traffic, true, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& k = cases[i];
        for (GameObject* g : {a, b, c}) g->SetActive(true);
        Component* zone = k.zone == PortZone   ? static_cast<Component*>(port)
                          : k.zone == CollZone ? static_cast<Component*>(coll)
                                               : static_cast<Component*>(part);
        if (k.enter)
            zone->OnTriggerEnter(k.who);
        else
            zone->OnTriggerExit(k.who);
        EXPECT_EQ(a->activeSelf(), k.a);
        EXPECT_EQ(b->activeSelf(), k.b);
        EXPECT_EQ(c->activeSelf(), k.c);
    }
}

TEST_F(ObstaclesAndZones, NoticeConfettiAndTheCarContainer) {
    GameObject* notice = GameObject::Create("Notice");
    notice->SetActive(false);
    auto* trigger = GameObject::Create("Ahead")->AddComponent<Scenes::CarSwitchNoticeTrigger>();
    trigger->carSwitchNotice = notice;
    // Only a "Player" collider under a "Player" root shows it; leaving hides it.
    const struct {
        Collider* who;
        bool shown;
    } entries[] = {{Body("Player", "AI"), false}, {Body("Front"), false}, {Body("Player"), true}};
    for (const auto& e : entries) {
        trigger->OnTriggerEnter(e.who);
        EXPECT_EQ(notice->activeSelf(), e.shown) << e.who->transform()->root()->gameObject()->name;
    }
    trigger->OnTriggerExit(entries[2].who);
    EXPECT_FALSE(notice->activeSelf());

    GameObject* confetti = GameObject::Create("Confetti");
    auto* bits = GameObject::Create("Bits", confetti)->AddComponent<ParticleSystem>();
    bits->main.playOnAwake = false;
    bits->emission.rateOverTime = 0;
    GameObject::Create("Gate")->AddComponent<Scenes::Confeti>()->_confeti = confetti;
    Frames(1);
    EXPECT_FALSE(confetti->activeSelf());
    runtime.Find("Gate")->GetComponent<Scenes::Confeti>()->OnTriggerEnter(Body("AI", "AI"));
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_GT(bits->particleCount(), 0);

    const struct {
        const char* stored;  // nullptr: nothing stored (the default mode)
        bool shown;
    } modes[] = {{"CityLevels", false}, {"City", true}, {"Online", true}, {nullptr, true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.stored ? m.stored : "(none)");
        PlayerPrefs::DeleteAll();
        if (m.stored) PlayerPrefs::SetString("CurrentScene", m.stored);
        GameObject* container = GameObject::Create("CarChanges");
        container->SetActive(false);
        GameObject* holder = GameObject::Create("Checker");
        holder->SetActive(false);
        holder->AddComponent<Scenes::CarContainerChecker>()->_carContainer = container;
        holder->SetActive(true);  // creation hooks run now
        EXPECT_EQ(container->activeSelf(), m.shown);
    }
}

}  // namespace
