/*
 * Builds the coin shop on one canvas: the button that opens it, a panel with a row of item cards,
 * and the windows that announce an unlocked item. Everything is wired once through callbacks, and
 * nothing here runs per frame. The notices are built first because the car and dollar items call
 * them from their own events. The loop then makes a card for each shop entry and registers its
 * item with the Shop, and the coin tracker's milestones are connected last. The list position k
 * ties it together: card, coin price, car picture and milestone event all share it.
 */
#include "scenes/CityShop.h"

#include <cmath>
#include <string>

#include "levels/CityPickups.h"
#include "levels/Pause.h"
#include "levels/pickups/CoinsTracker.h"
#include "levels/shop/CarItem.h"
#include "levels/shop/CoinReward.h"
#include "levels/shop/CoinRewardNotify.h"
#include "levels/shop/DollarItem.h"
#include "levels/shop/RewardNotify.h"
#include "levels/shop/Shop.h"
#include "platform/core/Application.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "vehicle/CarSetup.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

const Color PanelColor(0.06f, 0.08f, 0.12f, 0.94f);
const Color Gold(1, 0.82f, 0.2f, 1);
const Color Green(0.55f, 0.95f, 0.45f, 1);
constexpr const char* ShopHint = "COLLECT COINS IN ONE DRIVE TO UNLOCK THE ITEMS";

// A side view of a car in its paint: body, cabin with a window, two wheels.
SpritePtr CarPicture(const Color& paint) {
    // The lambda colours one point at a time and the first match wins, so the wheels are tested
    // before the body they overlap. v grows upwards: the wheels sit at 0.2, the cabin between 0.5
    // and 0.8. The paint is captured by value, so the lambda does not depend on the caller's
    // colour.
    return Sprite::Generate(160, 80, [paint](float u, float v) {
        // The sprite is 160 by 80, so the u distance is doubled to measure both axes in sprite
        // heights. Without that the wheels would be ovals; with it the radius 0.17 is about 13.6
        // pixels both ways.
        auto wheel = [&](float cu) { return std::hypot((u - cu) * 2.0f, v - 0.2f) < 0.17f; };
        if (wheel(0.25f) || wheel(0.75f)) return Color(0.08f, 0.08f, 0.09f, 1);
        if (v > 0.18f && v < 0.5f && u > 0.04f && u < 0.96f) return paint;
        // Slants the cabin's sides inwards with height: at v 0.5 it spans u 0.24 to 0.74, at v 0.8
        // the inset is 0.105 and it spans 0.345 to 0.635. The window uses the same inset, so its
        // edges stay parallel to the roof pillars.
        const float inset = (v - 0.5f) * 0.35f;
        if (v >= 0.5f && v < 0.8f && u > 0.24f + inset && u < 0.74f - inset)
            return v > 0.56f && u > 0.3f + inset && u < 0.68f - inset ? Color(0.65f, 0.8f, 0.95f, 1) : paint;
        return Color(0, 0, 0, 0);
    });
}

// A banknote: green with a lighter disc in the middle.
SpritePtr CashPicture() {
    return Sprite::Generate(160, 80, [](float u, float v) {
        // The limits differ because the axes do: 0.06 of 160 and 0.12 of 80 are both 9.6 pixels,
        // an even clear margin all round.
        if (u < 0.06f || u > 0.94f || v < 0.12f || v > 0.88f) return Color(0, 0, 0, 0);
        if (std::hypot((u - 0.5f) * 2.0f, v - 0.5f) < 0.28f) return Color(0.75f, 0.95f, 0.7f, 1);
        return Color(0.25f, 0.65f, 0.3f, 1);
    });
}

// A padlock over a dimmed picture: what a locked item shows.
SpritePtr LockPicture() {
    return Sprite::Generate(160, 80, [](float u, float v) {
        const float x = (u - 0.5f) * 2.0f;  // the sprite is twice as wide as high
        if (std::abs(x) < 0.32f && v > 0.12f && v < 0.55f) return Color(0.55f, 0.57f, 0.62f, 1);
        const float r = std::hypot(x, v - 0.55f);
        // The shackle is the upper half of a ring centred on the body's top edge. Its outer radius
        // 0.25 is less than the body's half width 0.32, so it stands within the body's sides and
        // its top reaches v 0.8.
        if (v >= 0.55f && r > 0.16f && r < 0.25f) return Color(0.55f, 0.57f, 0.62f, 1);
        return Color(0, 0, 0, 0);
    });
}

// Uses one point as both anchors and as the pivot, so pos is the gap between that point of the
// parent and the same point of the label. With anchor {1, 1} and pos {-12, -10} the label's top
// right corner lies 12 left of and 10 below the parent's.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            const Vec2& anchor, const Vec2& pos, const Vec2& box, const Color& color = Color::White()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, TextAnchor::MiddleCenter);
    t->bold = true;
    t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    return t;
}

Image* Picture(GameObject* parent, const std::string& name, const Vec2& anchor, const Vec2& pos,
               const Vec2& size) {
    RectTransform* rt = UiFactory::CreateElement(name, parent, anchor, pos, size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    // Pictures lie on top of the item cards, which are buttons; a press on the icon has to reach
    // the card behind it.
    image->raycastTarget = false;
    return image;
}

// The components that the shop items call when they unlock. The pointers do not own anything: the
// components belong to objects under the shop canvas.
struct Notices {
    CoinReward* carReward = nullptr;
    RewardNotify* carNotice = nullptr;
    CoinRewardNotify* cashNotice = nullptr;
};

// Where the coin shop's car window and notices go, clear of the level offer and the car-change
// notice (top centre), the counters and buttons. A desktop has room on the left under the mode
// band. On a phone the steering buttons fill the left below SHOP, so the notices take the strip
// between them and the window is a compact band in the middle, under the car-change notice and
// over the dials.
Notices BuildNotices(GameObject* ui) {
    // Read once while building, so the layout chosen here stays for the life of the scene.
    const bool phone = Application::touchInput();
    Notices n;
    Image* window =
        phone ? UiFactory::CreatePanel("CarReward", ui, {0.5f, 1}, {-20, -334}, {500, 130}, PanelColor, 20)
              : UiFactory::CreatePanel("CarReward", ui, {0, 0.5f}, {30, -80}, {440, 330}, PanelColor, 24);
    GameObject* w = window->gameObject();
    if (phone)
        Label(w, "Title", "A NEW CAR FOR YOUR COINS!", 20, {1, 1}, {-12, -10}, {320, 40}, Gold);
    else
        Label(w, "Title", "A NEW CAR FOR YOUR COINS!", 26, {0.5f, 1}, {0, -22}, {410, 50}, Gold);
    Image* car = phone ? Picture(w, "Car", {0, 0.5f}, {12, 0}, {150, 75})
                       : Picture(w, "Car", {0.5f, 0.5f}, {0, 10}, {280, 140});
    Button* claim = phone ? UiFactory::CreateButton("Claim", w, "CLAIM", {1, 0}, {-14, 12}, {220, 64},
                                                    Color(0.95f, 0.55f, 0.1f, 1))
                          : UiFactory::CreateButton("Claim", w, "CLAIM", {0.5f, 0}, {0, 24}, {280, 80},
                                                    Color(0.95f, 0.55f, 0.1f, 1));
    n.carReward = w->AddComponent<CoinReward>();
    n.carReward->_carImage = car;
    // The lambda copies this pointer rather than referring to n, which is a local and is gone once
    // the function returns.
    CoinReward* reward = n.carReward;
    claim->onClick.AddAuthored(reward, [reward] { reward->ClaimReward(); });
    w->SetActive(false);

    // The two notices share one place; each hides itself.
    const Vec2 noticeAt = phone ? Vec2(30, -294) : Vec2(30, -200);
    // Returns the band still active, so the caller can add its component and content before hiding
    // it. The caption takes the right 250 plus a margin of 16, which leaves 174 of the 440 on the
    // left; the car icon ends at 166.
    auto notice = [&](const std::string& name, const std::string& caption) {
        Image* band = UiFactory::CreatePanel(name, ui, {0, 1}, noticeAt, {440, 96}, PanelColor, 20);
        band->raycastTarget = false;
        Label(band->gameObject(), "Caption", caption, 28, {1, 0.5f}, {-16, 0}, {250, 84}, Green);
        return band;
    };
    Image* carBand = notice("CarNotice", "NEW CAR IN YOUR GARAGE");
    n.carNotice = carBand->gameObject()->AddComponent<RewardNotify>();
    n.carNotice->_notifyImage = Picture(carBand->gameObject(), "Icon", {0, 0.5f}, {16, 0}, {150, 75});
    carBand->gameObject()->SetActive(false);
    Image* cashBand = notice("CashNotice", "FROM THE COIN SHOP");
    n.cashNotice = cashBand->gameObject()->AddComponent<CoinRewardNotify>();
    n.cashNotice->_reward =
        Label(cashBand->gameObject(), "Amount", "", 40, {0, 0.5f}, {16, 0}, {170, 80}, Gold);
    cashBand->gameObject()->SetActive(false);
    return n;
}

}  // namespace

// A null tracker still gives a shop that opens and closes, but then no milestone is connected to
// its items.
void BuildCityShop(const CityPickups& p, CoinsTracker* tracker) {
    Canvas* canvas = UiFactory::CreateCanvas("ShopCanvas", 32);
    GameObject* ui = canvas->gameObject();
    const Notices notices = BuildNotices(ui);
    // Before the panel, which covers it while open. Under the counters on a desktop; on a phone the
    // pedals reach up there, so it sits on the left under the mode (and players-online) bands.
    const bool phone = Application::touchInput();
    // The corner is also the button's pivot below, so the offset's signs follow it: positive x
    // moves in from the left edge, negative x from the right.
    const Vec2 corner = phone ? Vec2(0, 1) : Vec2(1, 1);
    const Vec2 at = phone ? Vec2(30, -204) : Vec2(-30, -284);
    Button* open =
        UiFactory::CreateButton("ShopButton", ui, "SHOP", corner, at, {300, 80}, Color(0.85f, 0.6f, 0.1f, 1));
    open->gameObject()->GetComponent<RectTransform>()->Set(corner, corner, corner, at, {300, 80});

    Image* panel = UiFactory::CreatePanel("ShopPanel", ui, {0.5f, 0.5f}, {0, 0}, {1560, 720}, PanelColor, 28);
    GameObject* panelGo = panel->gameObject();
    Label(panelGo, "Title", "COIN SHOP", 56, {0.5f, 1}, {0, -50}, {900, 70}, Gold);
    Text* hint = Label(panelGo, "Hint", ShopHint, 30, {0.5f, 0}, {0, 150}, {1400, 50});
    Button* close = UiFactory::CreateButton("Close", panelGo, "CLOSE", {0.5f, 0}, {0, 40}, {300, 84});
    auto* shop = ui->AddComponent<Shop>();  // on the canvas: it sets up the items while the panel is shut

    const CarRoster roster = CarRoster::LoadDefault();
    const SpritePtr lockIcon = LockPicture(), cashIcon = CashPicture();
    std::vector<SpritePtr> carPictures;  // per milestone, for the car window
    const int count = static_cast<int>(p.shop.size());
    // There is one gap fewer than cards. Six cards need 6 * 230 + 5 * 20 = 1480 and fit the 1560
    // wide panel; a seventh would need 1730.
    const float cardW = 230, gap = 20,
                rowW = static_cast<float>(count) * cardW + static_cast<float>(count - 1) * gap;
    for (int k = 0; k < count; ++k) {
        const CityShopItem& def = p.shop[static_cast<size_t>(k)];
        // The price comes from the position, not from the shop entry: with a step of 50, items 0,
        // 1 and 2 ask for 50, 100 and 150 coins. Reordering the list therefore changes prices.
        const int coins = (k + 1) * p.milestoneStep;
        // Centre of card k, measured from the panel's middle. Three cards make a row of 730 and
        // land at -250, 0 and 250.
        const float x = -rowW * 0.5f + cardW * 0.5f + static_cast<float>(k) * (cardW + gap);
        Button* card = UiFactory::CreateButton("Item" + std::to_string(k), panelGo, "", {0.5f, 0.5f}, {x, 20},
                                               {cardW, 330}, Color(0.16f, 0.2f, 0.28f, 1));
        GameObject* go = card->gameObject();
        Image* icon = Picture(go, "Icon", {0.5f, 1}, {0, -30}, {180, 90});
        Text* reward = Label(go, "Reward", "", 32, {0.5f, 0.5f}, {0, -10}, {220, 50});
        GameObject* locked =
            UiFactory::CreateElement("Locked", go, {0.5f, 0}, {0, 20}, {220, 80})->gameObject();
        Label(locked, "Coins", Format("{0} COINS", coins), 30, {0.5f, 0.5f}, {0, 0}, {220, 60}, Gold);
        GameObject* unlocked =
            UiFactory::CreateElement("Unlocked", go, {0.5f, 0}, {0, 20}, {220, 80})->gameObject();
        Label(unlocked, "Done", "UNLOCKED", 30, {0.5f, 0.5f}, {0, 0}, {220, 60}, Green);

        ShopItem* item = nullptr;
        SpritePtr picture = cashIcon;
        // A car index of zero or more makes a car item; a negative one makes a dollar item, which
        // keeps the cash picture set above.
        if (def.car >= 0) {
            CarSetup setup;
            // An index past the end of the roster skips the load, so the picture falls back to the
            // paint of a default CarSetup.
            if (def.car < static_cast<int>(roster.files.size()))
                setup = CarSetup::LoadFromFile(roster.files[static_cast<size_t>(def.car)]);
            picture = CarPicture(setup.paint);
            auto* carItem = go->AddComponent<CarItem>();
            carItem->_notifyReward = picture;
            CoinReward* window = notices.carReward;
            RewardNotify* notice = notices.carNotice;
            const int car = def.car;
            // Captures copies only, since notices, k and def do not outlive this build while the
            // event does.
            carItem->_activateRewardNotify.AddAuthored(notice, [notice, window, k, car](const SpritePtr& s) {
                notice->ActivateNotify(s);
                RewardNotify::ClaimReward(car);  // owned at once; the window's claim only confirms it
                window->ActivateReward(k, car);
            });
            item = carItem;
        } else {
            auto* cash = go->AddComponent<DollarItem>();
            cash->_amount = def.dollars;
            // This is only the text of the notice. An authored reward text replaces the formatted
            // sum here, but the amount handed to the item is still def.dollars.
            cash->_reward = "+" + (def.reward.empty() ? Format("${0:#,###}", def.dollars) : def.reward);
            CoinRewardNotify* notice = notices.cashNotice;
            cash->_activateRewardNotify.AddAuthored(
                notice, [notice](const std::string& s) { notice->ActivateNotify(s); });
            item = cash;
        }
        // Dollar items add their picture too, so that index k in this list still means shop item k
        // for the cars after them.
        carPictures.push_back(picture);
        item->_itemData.LockedIcon = lockIcon;
        item->_itemData.UnlockedIcon = picture;
        item->_itemData.Reward = def.reward.empty() ? Format("${0:#,###}", def.dollars) : def.reward;
        item->_item = icon;
        item->_rewardText = reward;
        item->_lockedPart = locked;
        item->_unlockedPart = unlocked;
        // Only rewrites the hint line shared by all cards; closing the shop restores the general
        // hint.
        card->onClick.AddAuthored(hint, [hint, coins] {
            hint->text = Format("COLLECT {0} COINS IN ONE DRIVE TO UNLOCK IT", coins);
        });
        // The order of these pushes gives each item the index that UnlockItemAt is called with.
        shop->_shopItems.push_back(item);
    }
    notices.carReward->_carSprites = carPictures;
    panelGo->SetActive(false);

    open->onClick.AddAuthored(panelGo, [panelGo] {
        // A second press while the shop is open must not pause again, so each SetPause is matched
        // by the one Resume in the close handler.
        if (panelGo->activeSelf()) return;
        panelGo->SetActive(true);
        Pause::SetPause();
    });
    close->onClick.AddAuthored(panelGo, [panelGo, hint] {
        panelGo->SetActive(false);
        hint->text = ShopHint;
        Pause::Resume();
    });

    // Milestone k unlocks item k.
    if (!tracker) return;
    // Starts from an empty list so that event k belongs to item k, whatever the tracker held
    // before.
    tracker->_collectedEvents.clear();
    tracker->_rewardCarIndexes = p.MilestoneCars();
    for (int k = 0; k < count; ++k) {
        tracker->_collectedEvents.emplace_back();
        // The lambda uses the index passed by the event, not k, and ignores the second argument.
        tracker->_collectedEvents.back().AddAuthored(shop,
                                                     [shop](int index, int) { shop->UnlockItemAt(index); });
    }
}

}  // namespace TarnGame::Scenes
