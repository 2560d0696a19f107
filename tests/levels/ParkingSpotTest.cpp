// The parking spot: it passes when every volume is occupied at once, by occupancy and not by
// counting enter/exit events.
#include <gtest/gtest.h>

#include "levels/LevelFixture.h"
#include "levels/ParkingCheckpoint.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

class Spot : public TarnTest::LevelFixture {
protected:
    // Two body volumes at x = -2 and x = 2 and one front volume at z = 3, all 1 m cubes.
    void SetUp() override {
        GameObject* root = GameObject::Create("Spot");
        spot = root->AddComponent<ParkingCheckpoint>();
        for (float x : {-2.0f, 2.0f}) {
            GameObject* v = Volume("Body", {x, 1, 0}, Vec3(1));
            v->transform.SetParent(&root->transform, true);
            spot->_triggers.push_back(v->AddComponent<ParkingTrigger>());
        }
        GameObject* f = Volume("Front", {0, 1, 3}, Vec3(1));
        f->transform.SetParent(&root->transform, true);
        auto* front = f->AddComponent<TriggerFrontBack>();
        front->triggerType = TriggerType::Front;
        spot->_frontBackTriggers.push_back(front);
        spot->CheckpointPassed.Subscribe([this] { ++passed; });
        Frames(1);
    }
    ParkingCheckpoint* spot = nullptr;
    int passed = 0;
};

// Occupying one, two and all three volumes: only all three pass.
TEST_F(Spot, PassesOnlyWhenEveryVolumeIsOccupied) {
    GameObject* left = Mover("Player", {-2, 1, -20}, Vec3(0.5f));
    GameObject* right = Mover("Player", {2, 1, -20}, Vec3(0.5f));
    GameObject* nose = Mover("Front", {0, 1, -20}, Vec3(0.5f));
    struct Step {
        GameObject* who;
        Vec3 to;
        int occupied;
        int passes;
    };
    for (const Step& s :
         {Step{left, {-2, 1, 0}, 1, 0}, Step{right, {2, 1, 0}, 2, 0}, Step{nose, {0, 1, 3}, 3, 1},
          Step{right, {2, 1, -20}, 2, 1}, Step{right, {2, 1, 0}, 3, 2}}) {
        s.who->GetComponent<Rigidbody>()->SetPosition(s.to);
        Frames(2);
        EXPECT_EQ(spot->_triggeredTriggers, s.occupied);
        EXPECT_EQ(passed, s.passes);
    }
}

// Two colliders of the car in one volume leave the other volume empty: not parked. With the
// event count (+1 per enter) the second enter would have made the total.
TEST_F(Spot, TwoCollidersInOneVolumeDoNotFillAnother) {
    auto* body = spot->_triggers[0].Get();
    GameObject* a = Mover("Player", {-2, 1, 0}, Vec3(0.3f));
    GameObject* b = Mover("Trailer", {-2, 1.2f, 0}, Vec3(0.3f));
    GameObject* nose = Mover("Front", {0, 1, 3}, Vec3(0.3f));
    Frames(2);
    EXPECT_EQ(body->OccupantCount(), 2);
    EXPECT_EQ(spot->_triggeredTriggers, 2);
    EXPECT_EQ(passed, 0);
    a->GetComponent<Rigidbody>()->SetPosition({-2, 1, -20});
    Frames(2);
    EXPECT_TRUE(body->Occupied());  // the other collider is still inside
    (void)b;
    (void)nose;
}

// The wrong marker does not count for an end volume; a collider destroyed inside empties it.
TEST_F(Spot, EndVolumeTakesItsMarkerAndForgetsDestroyedColliders) {
    auto* front = spot->_frontBackTriggers[0].Get();
    GameObject* tail = Mover("Back", {0, 1, 3}, Vec3(0.3f));
    Frames(2);
    EXPECT_FALSE(front->Occupied());
    GameObject* nose = Mover("Front", {0, 1, 3}, Vec3(0.3f));
    Frames(2);
    EXPECT_TRUE(front->Occupied());
    runtime.Destroy(nose);
    Frames(2);
    EXPECT_FALSE(front->Occupied());
    (void)tail;
}

}  // namespace

namespace {

// In a trailer spot the car's volumes take only the car and the trailer's only the trailer; a
// plain spot's body volume takes either.
TEST_F(Spot, TrailerSpotVolumesTakeOnlyWhatTheyAreFor) {
    struct Case {
        const char* only;
        const char* who;
        bool occupied;
    };
    const Case cases[] = {{"", "Player", true},         {"", "Trailer", true},
                          {"Player", "Trailer", false}, {"Trailer", "Player", false},
                          {"Trailer", "Trailer", true}, {"Player", "Player", true}};
    ParkingTrigger* body = spot->_triggers[0].Get();
    for (const Case& c : cases) {
        body->onlyTag = c.only;
        GameObject* m = Mover(c.who, {-2, 1, 0}, Vec3(0.5f));
        Frames(2);
        EXPECT_EQ(body->Occupied(), c.occupied) << c.only << " / " << c.who;
        m->GetComponent<Rigidbody>()->SetPosition({-2, 1, -30});
        Frames(2);
        Destroy(m);
        Frames(1);
    }
}

}  // namespace
