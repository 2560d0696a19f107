// The checkpoint chain: order, signals, the counter, gates that hide, and a skipped gate.
#include <gtest/gtest.h>

#include "levels/CheckpointManager.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/DefaultCheckpoint.h"
#include "levels/LevelFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;
using namespace TarnGame::Game;
using TarnTest::ManualCheckpoint;

namespace {

// Runs a chain of gates that must be passed one after another and follows its signals to a counter
// label. Build makes the manager, n hand-fired gates and the label, hooks up recorders for the
// signals and runs two frames; it is meant to be called once per test, as the gates and counts add
// up in the members. Tests then fire gates directly, in or out of order, and compare passed,
// between, finished and the label. The last test builds its own chain with a physical trigger
// instead.
class Chain : public TarnTest::LevelFixture {
protected:
    void Build(int n) {
        GameObject* root = GameObject::Create("Checkpoints");
        manager = root->AddComponent<CheckpointManager>();
        for (int i = 0; i < n; ++i) {
            auto* cp = GameObject::Create("CP" + std::to_string(i), root)->AddComponent<ManualCheckpoint>();
            gates.push_back(cp);
            // The order of this list is the order in which the gates must be passed.
            manager->_checkpoints.push_back(cp);
        }
        label = GameObject::Create("Label")->AddComponent<Text>();
        presenter = label->gameObject()->AddComponent<CheckpointsCounterPresenter>();
        presenter->_checkpointsText = label;
        presenter->_checkpointsFormat = "{0}/{1}";
        // The list of gates is filled before Init, so the label can show the total from the start,
        // "0/5" for five gates.
        presenter->Init(manager);
        manager->CheckpointPassed.Subscribe([this](int k) { passed.push_back(k); });
        // Counts the passes that are not the last one; the final gate raises FinishPassed instead.
        manager->_checkpointPassed.AddListener([this] { ++between; });
        manager->FinishPassed.AddListener([this] { ++finished; });
        Frames(2);
    }
    CheckpointManager* manager = nullptr;
    std::vector<ManualCheckpoint*> gates;
    Text* label = nullptr;
    CheckpointsCounterPresenter* presenter = nullptr;
    std::vector<int> passed;
    int between = 0, finished = 0;
};

TEST_F(Chain, FivePassedInOrderCountAndFinishOnce) {
    Build(5);
    EXPECT_EQ(label->text, "0/5");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(gates[i]->gameObject()->activeSelf()) << i;
        // The last gate has no successor, so the index is checked before gates[i + 1] is read.
        if (i + 1 < 5) {
            EXPECT_FALSE(gates[i + 1]->gameObject()->activeSelf()) << i;
        }
        gates[i]->FireCheckpointPassed();
        gates[i]->FireCheckpointPassed();  // a second entry of the same gate
        EXPECT_EQ(label->text, std::to_string(i + 1) + "/5");
    }
    EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4, 5}));
    // Five gates give four passes in between and one finish, in spite of the doubled calls.
    EXPECT_EQ(between, 4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->CheckpointsRemains());
}

TEST_F(Chain, ASkippedCheckpointDoesNotCount) {
    Build(3);
    gates[1]->FireCheckpointPassed();  // driven past gate 1 before gate 0
    gates[2]->FireCheckpointPassed();
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(label->text, "0/3");
    gates[0]->FireCheckpointPassed();
    // The signal carries the number of gates passed so far, so passing gate 0 reports 1.
    EXPECT_EQ(passed, (std::vector<int>{1}));
    gates[2]->FireCheckpointPassed();  // still not its turn
    EXPECT_EQ(passed, (std::vector<int>{1}));
    EXPECT_EQ(finished, 0);
}

TEST_F(Chain, EmptyChainIsReportedAndDoesNothing) {
    // Capturing has to start before Build, since the complaint about the empty chain is raised
    // inside it.
    LogCapture logs;
    Build(0);
    EXPECT_TRUE(logs.Contains("has no checkpoints"));
    EXPECT_EQ(label->text, "0/0");
    EXPECT_EQ(finished, 0);
}

// A real gate: the "Player" driving through its trigger passes it; anything else does not.
TEST_F(Chain, GateOpensForThePlayerOnlyAndHides) {
    GameObject* root = GameObject::Create("Checkpoints");
    auto* chain = root->AddComponent<CheckpointManager>();
    GameObject* gateGo = Volume("Gate", {0, 1, 10}, {6, 2, 1});
    gateGo->transform.SetParent(&root->transform, true);
    auto* gate = gateGo->AddComponent<DefaultCheckpoint>();
    chain->_checkpoints.push_back(gate);
    int done = 0;
    // With a single gate the first pass is also the last, so FinishPassed alone shows whether the
    // gate was taken.
    chain->FinishPassed.AddListener([&] { ++done; });
    GameObject* stranger = Mover("Untagged", {0, 1, 0});
    GameObject* player = Mover("Player", {3, 1, 0});
    Frames(2);
    stranger->GetComponent<Rigidbody>()->SetPosition({0, 1, 10});
    Frames(3);
    EXPECT_EQ(done, 0);
    // The stranger is still standing at x = 0, so the player enters the gate beside it, at x = 1.
    player->GetComponent<Rigidbody>()->SetPosition({1, 1, 10});
    Frames(2);
    EXPECT_EQ(done, 1);
    Run(0.5);  // widen 0.1 s, shrink 0.2 s, then hidden
    EXPECT_FALSE(gateGo->activeSelf());
}

}  // namespace
