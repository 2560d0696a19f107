// The reward-card window of the result screens: two sets of three cards (a car set and a
// dollar set) and a Continue button. Taking a dollar card pays it through the wallet bus;
// taking a car card gives the player the reward car.
#include <string>

#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneLoader.h"
#include "garage/CurrencyEvents.h"
#include "levels/rewards/LevelRewards.h"
#include "levels/rewards/RewardItem.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/rewards/RewardWindow.h"
#include "levels/ui/ResultStyle.h"
#include "levels/ui/ResultWindows.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Game {
using namespace TarnEngine;
namespace S = ResultStyle;

namespace {

// The three sprites a card can show; each card copies the pointers into its RewardItem.
struct CardIcons {
    SpritePtr back = Sprite::Circle(128);       // face down: a coin
    SpritePtr face = S::StarSprite(128);        // face up: a star
    SpritePtr taken = Sprite::RoundedRect(24);  // the others, once one was taken
};

// Builds one card with two alternative halves, "Locked" with the question mark and "Unlocked" with
// the reward text, then adds the RewardItem that is given both. The halves, icon and button have
// to exist before that wiring.
RewardItem* Card(GameObject* items, int index, const std::string& reward, const CardIcons& icons) {
    Image* back = UiFactory::CreatePanel("Card" + std::to_string(index), items, {0.5f, 0.5f}, {0, 0},
                                         {260, 360}, Color(0.22f, 0.36f, 0.8f, 1), 28);
    GameObject* card = back->gameObject();
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = back;
    auto* layout = card->AddComponent<LayoutElement>();
    layout->preferredWidth = 260;
    layout->preferredHeight = 360;

    RectTransform* locked = UiFactory::CreateElement("Locked", card, {0.5f, 0.5f}, {0, 0}, {260, 360});
    S::Label("Mark", locked->gameObject(), "?", 150, {0, -50}, {200, 180});
    Image* face = UiFactory::CreatePanel("Unlocked", card, {0.5f, 0.5f}, {0, 0}, {244, 344},
                                         Color(0.97f, 0.95f, 0.88f, 1), 24);
    // The face does not take the pointer, so a tap on it still reaches the card's button.
    face->raycastTarget = false;
    Text* rewardText = S::Label("Reward", face->gameObject(), reward, 50, {0, -70}, {240, 90},
                                Color(0.12f, 0.14f, 0.22f, 1));
    // The icon is a child of the card, not of either half, so hiding a half does not hide it.
    Image* icon = UiFactory::CreatePanel("Icon", card, {0.5f, 0.5f}, {0, 80}, {120, 120}, S::kGold, 0);
    icon->raycastTarget = false;

    auto* item = card->AddComponent<RewardItem>();
    item->_itemData = ShopItemData{icons.back, icons.face, reward};
    item->_item = icon;
    item->_rewardText = rewardText;
    item->_lockedPart = locked->gameObject();
    item->_unlockedPart = face->gameObject();
    item->ItemButton = button;
    item->_lockedIcon = icons.taken;
    // The card starts face down: the back sprite on the icon and the unlocked half switched off.
    icon->sprite = icons.back;
    rewardText->text = reward;
    face->gameObject()->SetActive(false);
    return item;
}

// Builds an empty set whose row centres its cards. Three cards of 260 with two gaps of 60 take 3 *
// 260 + 2 * 60 = 900, exactly the width of the set, so a wider card or gap needs a wider set.
LevelRewards* CardSet(GameObject* body, const std::string& name) {
    RectTransform* set = UiFactory::CreateElement(name, body, {0.5f, 0.5f}, {0, 10}, {900, 380});
    auto* rewards = set->gameObject()->AddComponent<LevelRewards>();
    RectTransform* items =
        UiFactory::CreateElement("Items", set->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 380});
    auto* row = items->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 60;
    row->childAlignment = TextAnchor::MiddleCenter;
    // With no forced expansion the cards keep the preferred size from their LayoutElement.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The cards belong under the inner row, not under the set itself; BuildCardWindow reads this
    // reference to parent them.
    rewards->_itemsParent = items->gameObject();
    return rewards;
}

}  // namespace

// Needs w.canvas and w.rewardPopUp to be set already, so it runs after the result window is built.
// It fills w.rewardWindow and returns the backdrop, which is still inactive.
GameObject* BuildCardWindow(ResultWindows& w, const ResultWindowsSettings& s) {
    GameObject* window = S::Backdrop("CardWindow", w.canvas->gameObject());
    GameObject* body =
        S::WindowPanel("Window", window, {1100, 760})->gameObject()->transform.Find("Body")->gameObject();
    auto* cards = window->AddComponent<RewardWindow>();
    w.rewardWindow = cards;
    cards->_carRewardLevels = s.carRewardLevels;
    cards->_rewardText = S::Label("Title", body, "", 52, {0, 300}, {1000, 80});
    S::Label("Hint", body, "Tap a card to turn it", 32, {0, 240}, {800, 50}, S::kMuted, false);

    // One icon set serves both loops, so the sprites are requested once and not per card.
    const CardIcons icons;
    LevelRewards* carSet = CardSet(body, "CarCards");
    LevelRewards* dollarSet = CardSet(body, "DollarCards");
    cards->_carRewards = carSet;
    cards->_dollarRewards = dollarSet;
    for (int i = 0; i < 3; ++i) {
        RewardItem* car = Card(carSet->_itemsParent.Get(), i, "NEW CAR", icons);
        // All three car cards stand for the same car, so it does not matter which is taken. The
        // index is copied into the handler because the settings are only a reference.
        const int carIndex = s.carRewardIndex;
        car->_itemReceived.AddAuthored(car, [carIndex] {
            const std::string key = PrefsKeys::Indexed(PrefsKeys::BoughtCar, carIndex);
            // A car that is already owned is not written again. The stored flag is the gift
            // itself, so a failed write is logged.
            if (PlayerPrefs::GetInt(key, 0) == 0 && !PlayerPrefs::SetIntDurable(key, 1))
                Log::Error("Reward card: \"" + key + "\" could not be stored; the car is not given");
        });
        carSet->_items.push_back(car);
    }
    for (int i = 0; i < 3; ++i) {
        // Levels with fewer than three amounts get 0 for the rest: with two entries the third card
        // reads "$0".
        const int dollars = i < static_cast<int>(s.cardDollars.size()) ? s.cardDollars[i] : 0;
        RewardItem* card = Card(dollarSet->_itemsParent.Get(), i, "$" + std::to_string(dollars), icons);
        // The amount is fixed when the card is built, so the sum sent is the one printed on it.
        card->_itemReceived.AddAuthored(card, [dollars] { Menu::CurrencyEvents::SendDollarsAdded(dollars); });
        dollarSet->_items.push_back(card);
    }

    Button* next = S::BigButton("Continue", body, "CONTINUE", {0, -290}, {420, 116}, S::kGreen);
    // Runs the popup's ContinueRacing if the popup still exists at the click, otherwise moves the
    // level on directly; the router is asked only after that.
    next->onClick.AddAuthored(next, [popup = Ref<RewardPopUp>(w.rewardPopUp)] {
        if (RewardPopUp* p = popup.Get())
            p->ContinueRacing();
        else
            LevelUtils::IterateCurrentLevel();
        if (auto* loader = Runtime::Get().FindObjectOfType<Scenes::SceneLoader>())
            loader->NextLevel();
        else
            Log::Warning("Reward cards: no scene router for Continue");
    });
    return window;
}

}  // namespace TarnGame::Game
