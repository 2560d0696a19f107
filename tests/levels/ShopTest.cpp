// The coin shop: milestone k unlocks item k, so the items open at 10, 20, 30... coins of one
// drive; an item unlocks once (stored, shown, its notice and pay only on the change), keeps its
// state across a restart, and a redundant unlock raises nothing and writes nothing. The car
// window owns the car only while it is not owned; the notices hide on their own.
#include <gtest/gtest.h>

#include <vector>

#include "garage/CurrencyEvents.h"
#include "levels/GameplayEvents.h"
#include "levels/LevelFixture.h"
#include "levels/pickups/CoinsTracker.h"
#include "levels/pickups/Collectable.h"
#include "levels/shop/CarItem.h"
#include "levels/shop/CoinReward.h"
#include "levels/shop/CoinRewardNotify.h"
#include "levels/shop/DollarItem.h"
#include "levels/shop/Shop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;
using namespace TarnGame::Game;
using TarnGame::Menu::CurrencyEvents;

namespace {

class ShopTest : public TarnTest::LevelFixture {
protected:
    ShopTest() {
        paidSub = CurrencyEvents::OnDollarsAdded.Subscribe([this](int n) { paid += n; });
    }
    ~ShopTest() override { CurrencyEvents::OnDollarsAdded.Unsubscribe(paidSub); }

    // Six items, cars at even places, dollars (100 x place) at odd ones, as the city has them.
    Shop* BuildShop() {
        auto* shop = GameObject::Create("Shop")->AddComponent<Shop>();
        locked = GameObject::Create("Locked");
        unlocked = GameObject::Create("Unlocked");
        for (int k = 0; k < 6; ++k) {
            GameObject* go = GameObject::Create("Item" + std::to_string(k));
            button = go->AddComponent<Button>();
            ShopItem* item = nullptr;
            if (k % 2 == 0) {
                auto* car = go->AddComponent<CarItem>();
                car->_activateRewardNotify.AddListener([this, k](const SpritePtr&) { notices.push_back(k); });
                item = car;
            } else {
                auto* cash = go->AddComponent<DollarItem>();
                cash->_amount = 100 * k;
                cash->_activateRewardNotify.AddListener(
                    [this, k](const std::string&) { notices.push_back(k); });
                item = cash;
            }
            item->_itemData = {lockIcon, openIcon, "Reward" + std::to_string(k)};
            item->_item = go->AddComponent<Image>();
            item->_rewardText = GameObject::Create("Text", go)->AddComponent<Text>();
            if (k == 5) item->_lockedPart = locked, item->_unlockedPart = unlocked;
            item->StateChanged.Subscribe([this, k](bool on) { changes.push_back({k, on}); });
            shop->_shopItems.push_back(item);
        }
        Frames(1);  // Start: every item initialised
        return shop;
    }
    ShopItem* Item(Shop* shop, int k) { return shop->_shopItems[static_cast<size_t>(k)].Get(); }

    SpritePtr lockIcon = std::make_shared<Sprite>(), openIcon = std::make_shared<Sprite>();
    GameObject *locked = nullptr, *unlocked = nullptr;
    Button* button = nullptr;  // the last item's
    std::vector<int> notices;
    std::vector<std::pair<int, bool>> changes;
    int paid = 0;
    SubscriptionId paidSub = 0;
};

TEST_F(ShopTest, MilestonesOfOneDriveUnlockTheItemsInTurn) {
    const struct {
        int coins;
        int unlocked;
    } cases[] = {{9, 0}, {10, 1}, {25, 2}, {59, 5}, {60, 6}, {63, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        PlayerPrefs::DeleteAll();
        Fresh();
        auto* hub = GameObject::Create("GameplayEvents")->AddComponent<GameplayEvents>();
        Shop* shop = BuildShop();
        auto* tracker = GameObject::Create("Tracker")->AddComponent<CoinsTracker>();
        for (int i = 0; i < 63; ++i)
            tracker->_coins.push_back(GameObject::Create("Coin")->AddComponent<Coin>());
        tracker->_coinsCollectedStepAmount = 10;
        tracker->_rewardCarIndexes = {5, -1, 2, -1, 6, -1};
        tracker->_collectedEvents.resize(6);
        for (auto& e : tracker->_collectedEvents)
            e.AddAuthored(shop, [shop](int k, int) { shop->UnlockItemAt(k); });
        Frames(1);
        for (int i = 0; i < c.coins; ++i) hub->SendCoinCollected();
        EXPECT_EQ(shop->UnlockedCount(), c.unlocked);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(PlayerPrefs::GetInt("ItemStatus" + std::to_string(k), 0), k < c.unlocked ? 1 : 0) << k;
    }
}

TEST_F(ShopTest, AnItemUnlocksOnceAndKeepsItsStateAcrossARestart) {
    Shop* shop = BuildShop();
    ShopItem* last = Item(shop, 5);
    EXPECT_TRUE(button->interactable());  // locked: it tells how to earn it
    EXPECT_EQ(last->_item->sprite, lockIcon);
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_EQ(last->_rewardText->text, "Reward5");

    changes.clear();
    for (int k : {0, 0, 5, 5}) shop->UnlockItemAt(k);
    EXPECT_EQ(notices, (std::vector<int>{0, 5}));  // the car's and the cash's notice, once each
    EXPECT_EQ(paid, 500);                          // the cash item paid once
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {5, true}}));
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(last->_item->sprite, openIcon);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(unlocked->activeSelf());
    // Unlocking an unlocked item writes nothing: the erased key stays erased.
    PlayerPrefs::DeleteKey("ItemStatus0");
    Item(shop, 0)->SetItemUnlocked(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("ItemStatus0"));
    PlayerPrefs::SetInt("ItemStatus0", 1);

    // A new visit reads what is stored; the next milestones stay silent and pay nothing.
    Fresh();
    notices.clear();
    changes.clear();
    shop = BuildShop();
    EXPECT_EQ(shop->UnlockedCount(), 2);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(changes.size(), 6u);  // each item shows its stored state once
    for (int k : {0, 5}) shop->UnlockItemAt(k);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(paid, 500);
    // Locking again is stored; an index the shop does not have changes nothing.
    Item(shop, 5)->LockItem();
    EXPECT_EQ(PlayerPrefs::GetInt("ItemStatus5", 1), 0);
    EXPECT_TRUE(button->interactable());
    shop->UnlockItemAt(6);
    shop->UnlockItemAt(-1);
    EXPECT_EQ(shop->UnlockedCount(), 1);
}

TEST_F(ShopTest, TheCarWindowOwnsTheCarOnceAndTheNoticesHideOnTheirOwn) {
    auto* window = GameObject::Create("CarReward")->AddComponent<CoinReward>();
    window->_carImage = window->gameObject()->AddComponent<Image>();
    window->_carSprites = {lockIcon, openIcon};
    window->ActivateReward(1, 3);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->_carImage->sprite, openIcon);
    window->ClaimReward();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar3", 0), 1);
    // Already owned: nothing is written; a milestone without a picture still opens the window.
    PlayerPrefs::DeleteKey("BoughtCar3");
    PlayerPrefs::SetInt("BoughtCar3", 1);
    window->ActivateReward(7, 3);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->_carImage->sprite, openIcon);
    window->ClaimReward();
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar3", 0), 1);

    auto* cash = GameObject::Create("CashNotice")->AddComponent<CoinRewardNotify>();
    cash->_reward = GameObject::Create("Amount", cash->gameObject())->AddComponent<Text>();
    cash->_showTime = 2;
    cash->ActivateNotify(std::string("+$500"));
    EXPECT_EQ(cash->_reward->text, "+$500");
    Run(1.5);
    cash->ActivateNotify(std::string("+$1,000"));  // a second notice gets its own full time
    Run(1.0);
    EXPECT_TRUE(cash->gameObject()->activeSelf());
    Run(1.1);
    EXPECT_FALSE(cash->gameObject()->activeSelf());
    RewardNotify::ClaimReward(4);
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar4", 0), 1);
}

}  // namespace
