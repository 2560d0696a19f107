// The garage's gate for ad cars: views are counted per car under the gate's id and the car's
// index, the button opens only for an ad car still short of views, and the last view unlocks
// and shows the car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/rewarded/MultipleRewardedViewsConstraints.h"
#include "garage/Currency.h"
#include "garage/menu/CarRewardedConstraint.h"
#include "garage/menu/CarSelection.h"
#include "garage/ui/ExtendedButton.h"
#include "garage/ui/UniqueId.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;

namespace {

class AdCarGate : public ::testing::Test {
protected:
    AdCarGate() {
        PlayerPrefs::DeleteAll();
        // One view of car 1 was watched in an earlier launch.
        PlayerPrefs::SetInt("GarageAdCar_1_CurrentRewardedViews", 1);
        GameObject::Create("Wallet")->AddComponent<Currency>();
        GameObject* gateGo = GameObject::Create("WatchCar");
        gateGo->SetActive(false);  // configured before it wakes, as in a scene load
        gateGo->AddComponent<UI::UniqueId>()->Id = "GarageAdCar";
        button = gateGo->AddComponent<UI::ExtendedButton>();
        gate = gateGo->AddComponent<Ads::CarRewardedConstraint>();
        gate->_saveOneReward = true;
        views = gateGo->AddComponent<Ads::MultipleRewardedViewsConstraints>();
        views->_rewardedConstrained = gate;

        GameObject* go = GameObject::Create("CarSelection");
        selection = go->AddComponent<CarSelection>();
        // Car 0 free, car 1 unlocked by 3 views, car 2 bought with dollars.
        for (int i = 0; i < 3; ++i) {
            Car c;
            c.Cost = i == 2 ? 5000 : 0;
            c.AdConstrained = i == 1;
            c.AdsAmount = i == 1 ? 3 : 0;
            selection->_cars.push_back(c);
        }
        gate->_carSelection = selection;
        gateGo->SetActive(true);
        rt.Frame(1.0 / 60);
    }
    ~AdCarGate() override { PlayerPrefs::DeleteAll(); }

    Runtime rt;
    LogCapture logs;
    UI::ExtendedButton* button = nullptr;
    Ads::CarRewardedConstraint* gate = nullptr;
    Ads::MultipleRewardedViewsConstraints* views = nullptr;
    CarSelection* selection = nullptr;
};

TEST_F(AdCarGate, OpensOnlyForAnAdCarShortOfViews) {
    struct Case {
        int car;
        bool open;
        int needed;
    };
    // Reached with the right arrow from car 0, then wrapping back to it.
    const std::vector<Case> cases = {{1, true, 3}, {2, false, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        selection->SelectRight();
        rt.Frame(1.0 / 60);
        EXPECT_EQ(gate->CurrentCar().Index, c.car);
        EXPECT_EQ(views->CurrentIndex(), c.car);
        EXPECT_EQ(gate->NeededViews(), c.needed);
        EXPECT_EQ(button->interactable(), c.open);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("GarageAdCar_2_CurrentRewardedViews"));
}

TEST_F(AdCarGate, TheLastViewUnlocksAndShowsTheCarAndCountsForItAlone) {
    selection->SelectRight();  // car 1: 1 of 3 watched
    rt.Frame(1.0 / 60);
    ASSERT_EQ(views->CurrentViews(), 1);
    gate->RewardedResult(true);
    EXPECT_EQ(PlayerPrefs::GetInt("GarageAdCar_1_CurrentRewardedViews"), 2);
    EXPECT_FALSE(CarSelection::IsCarUnlocked(1));
    EXPECT_TRUE(button->interactable());
    gate->RewardedResult(false);  // a failed view counts nothing
    EXPECT_EQ(PlayerPrefs::GetInt("GarageAdCar_1_CurrentRewardedViews"), 2);
    gate->RewardedResult(true);
    EXPECT_EQ(PlayerPrefs::GetInt("GarageAdCar_1_CurrentRewardedViews"), 3);
    EXPECT_TRUE(CarSelection::IsCarUnlocked(1));
    EXPECT_EQ(selection->GetCarIndex(), 1);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(PlayerPrefs::HasKey("GarageAdCar_0_CurrentRewardedViews"));
    EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
