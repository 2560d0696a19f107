// A gate whose reward steps on with each view: events 0, 1, 2, 2, ...; the image shows the
// step the next view earns; the step is kept under the authored hash across a relaunch, and a
// damaged stored step is brought back inside the steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/rewarded/RewardSwitcher.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "garage/ui/UniqueId.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

class Switcher : public ::testing::Test {
protected:
    Switcher() { PlayerPrefs::DeleteAll(); }
    ~Switcher() override { PlayerPrefs::DeleteAll(); }

    Ads::RewardSwitcher* Make() {
        GameObject* go = GameObject::Create("Offer");
        go->SetActive(false);
        go->AddComponent<UI::UniqueId>()->Id = "Offer";
        gate = go->AddComponent<Ads::RewardedConstraint>();
        gate->_rememberResult = false;
        image = go->AddComponent<Image>();
        auto* s = go->AddComponent<Ads::RewardSwitcher>();
        s->_hash = "3f9c2d1e-offer";
        s->_rewardedImage = image;
        s->_rewardedEvents.resize(3);  // listeners are added in place (a copied event drops them)
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(Sprite::Circle(8));
            s->_sprites.push_back(sprites.back());
            s->_rewardedEvents[i].AddListener([this, i] { raised.push_back(i); });
        }
        go->SetActive(true);
        rt.Frame(1.0 / 60);
        return s;
    }

    Runtime rt;
    LogCapture logs;
    Ads::RewardedConstraint* gate = nullptr;
    Image* image = nullptr;
    std::vector<SpritePtr> sprites;
    std::vector<int> raised;
};

TEST_F(Switcher, StepsOnToTheLastAndRemembersItAcrossARelaunch) {
    Ads::RewardSwitcher* s = Make();
    EXPECT_EQ(image->sprite, sprites[0]);
    gate->RewardedResult(true);
    gate->RewardedResult(true);
    EXPECT_EQ(PlayerPrefs::GetInt("3f9c2d1e-offer"), 2);  // kept at once, not only on destroy
    gate->RewardedResult(true);
    gate->RewardedResult(true);
    EXPECT_EQ(raised, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(image->sprite, sprites[2]);
    Destroy(s->gameObject());
    rt.Frame(1.0 / 60);

    raised.clear();
    sprites.clear();
    Ads::RewardSwitcher* again = Make();
    EXPECT_EQ(again->CurrentReward(), 2);
    gate->RewardedResult(true);
    EXPECT_EQ(raised, (std::vector<int>{2}));
}

TEST_F(Switcher, ADamagedStoredStepIsKeptInside) {
    for (int stored : {-4, 9}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("3f9c2d1e-offer", stored);
        sprites.clear();
        Ads::RewardSwitcher* s = Make();
        EXPECT_EQ(s->CurrentReward(), stored < 0 ? 0 : 2);
        EXPECT_TRUE(logs.Contains("outside 0..2"));
        Destroy(s->gameObject());
        rt.Frame(1.0 / 60);
    }
}

}  // namespace
