// The in-level hub: the rewarded prompt's answer reaches its callback once, and the hub's
// instance goes with its object.
#include <gtest/gtest.h>

#include "levels/GameplayEvents.h"
#include "levels/LevelFixture.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

class Hub : public TarnTest::LevelFixture {};

TEST_F(Hub, RewardedAnswerIsDeliveredOnceAndCleared) {
    GameObject* go = GameObject::Create("GameplayEvents");
    auto* hub = go->AddComponent<GameplayEvents>();
    ASSERT_EQ(GameplayEvents::Instance(), hub);
    int shown = 0, hidden = 0;
    hub->_activateRewardedPrompt.AddListener([&] { ++shown; });
    hub->_deactivateRewardedPrompt.AddListener([&] { ++hidden; });
    std::vector<bool> answers;
    hub->SendRewardedResponse(true);  // nothing pending: nothing happens
    hub->SendRewardedDollarsCollected([&](bool r) { answers.push_back(r); });
    EXPECT_EQ(shown, 1);
    hub->SendRewardedResponse(false);
    hub->SendRewardedResponse(true);  // a second answer is ignored
    EXPECT_EQ(answers, std::vector<bool>{false});
    hub->SendRewardedDollarsCollected([&](bool r) { answers.push_back(r); });
    hub->SendRewardedDeactivate();  // withdrawn before the answer
    hub->SendRewardedResponse(true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(hidden, 1);
    runtime.Destroy(go);
    Frames(1);
    EXPECT_EQ(GameplayEvents::Instance(), nullptr);
}

}  // namespace
