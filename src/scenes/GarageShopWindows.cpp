// The garage's shop, free-reward and rating windows and the bottom-bar slots that open them: the shop panel
// with its packs (local test store), the free-reward offer and its payout, the rate-us panel
// that asks once on the second visit, and the star pop-up behind the "Rate" slot. The
// "FreeReward" slot carries a red dot and pulses while a video is ready, and shakes when
// tapped without one.
#include <string>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/RatePopUpAnalytics.h"
#include "analytics/ShopAnalytics.h"
#include "garage/menu/Downbar.h"
#include "garage/menu/LinkButton.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/menu/ShopAnimations.h"
#include "garage/menu/ShopPanel.h"
#include "garage/ui/ExtendedButton.h"
#include "garage/ui/ScaleBar.h"
#include "garage/ui/ToggleText.h"
#include "garage/ui/UIAnimation.h"
#include "garage/ui/UniqueId.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/LocalTestStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "rewards/FreeRewardButtons.h"
#include "rewards/FreeRewardPopup.h"
#include "rewards/RateButton.h"
#include "rewards/RatePopUp.h"
#include "rewards/RateUsAnimation.h"
#include "rewards/RateUsCounter.h"
#include "rewards/RateUsPanel.h"
#include "rewards/Star.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageUi.h"
#include "scenes/SettingsEntry.h"
#include "scenes/StoreContent.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
namespace RS = Game::ResultStyle;

namespace {

// Starting tint of both star rows, and the unchosen colour handed to the rate-us panel and to the
// pop-up's stars. Both use one sprite for chosen and unchosen stars, so this colour against gold
// is what tells the two apart.
const Color kStarOff(0.28f, 0.32f, 0.45f, 1);

// Leaves things as they are when the button is null or has no "Text" child carrying a Text, so a
// slot button can be passed straight in from ShowSlot.
void SetLabel(Button* b, const std::string& label) {
    if (!b) return;
    if (Transform* t = b->transform()->Find("Text"))
        if (Text* text = t->gameObject()->GetComponent<Text>()) {
            text->text = label;
            text->fontSize = 30;
        }
}

// A row of star buttons centred at y in `parent`, each `size` across.
std::vector<Button*> StarRow(GameObject* parent, int count, float y, float size) {
    std::vector<Button*> out;
    // A star takes a cell of size + 20 and sits 10 units inside it. Five stars of 120 make a
    // 700-unit row: they start at 10, 150, 290, 430 and 570, and the last ends at 690, so both
    // margins are 10 and the row stays centred.
    RectTransform* row =
        UiFactory::CreateElement("Stars", parent, {0.5f, 0.5f}, {0, y}, {count * (size + 20), size});
    for (int i = 0; i < count; ++i) {
        Image* img = UiFactory::CreatePanel("Star" + std::to_string(i + 1), row->gameObject(), {0, 0.5f},
                                            {(size + 20) * i + 10, 0}, {size, size}, kStarOff, 0);
        // With the pivot on the left edge, the x offset above places the star's left side rather
        // than its middle.
        img->rectTransform()->SetPivot({0, 0.5f});
        img->sprite = RS::StarSprite();
        img->raycastTarget = true;
        Button* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = img;
        // Left to right, so index i is star i + 1. Both callers rely on this order when they hand
        // the stars on.
        out.push_back(b);
    }
    return out;
}

// The rate-us panel: a dark full-screen background (its canvas group hides it) with the
// window sliding up from below the screen.
void BuildRateUs(GameObject* ui) {
    // The zero size doesn't matter, because Stretch makes the panel cover its parent. It takes
    // raycasts so that taps beside the window don't reach the garage controls underneath.
    Image* bg = UiFactory::CreatePanel("RateUs", ui, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.72f), 0);
    bg->rectTransform()->Stretch();
    bg->raycastTarget = true;
    GameObject* root = bg->gameObject();
    // Starts 1500 units below the centre. The animation below gets {0, 0} as the position to move
    // it to, which is the middle of the screen.
    RectTransform* panel = UiFactory::CreateElement("Panel", root, {0.5f, 0.5f}, {0, -1500}, {900, 620});
    Image* window = RS::WindowPanel("Window", panel->gameObject(), {880, 600});
    GameObject* body = window->transform()->Find("Body")->gameObject();
    RS::Label("Title", body, "ENJOYING TARN?", 60, {0, 220}, {820, 90}, RS::kGold);
    RS::Label("Message", body, "Tap a star to rate the game.", 36, {0, 140}, {820, 60}, RS::kMuted, false);
    std::vector<Button*> stars = StarRow(body, 5, 20, 120);
    Text* thanks = RS::Label("ThankYou", body, "Thanks for rating!", 34, {0, -80}, {820, 50}, RS::kGreen);
    Button* submit = RS::BigButton("Submit", body, "RATE", {170, -200}, {300, 110}, RS::kGreen);
    Button* back = RS::BigButton("Back", body, "NOT NOW", {-170, -200}, {300, 110}, RS::kGrey);

    auto* analytics = root->AddComponent<Analytics::RatePopUpAnalytics>();
    auto* anim = root->AddComponent<RateUsAnimation>();
    anim->fadingOutBackground = root;
    anim->panelToOpen = panel->gameObject();
    anim->rateUsPanelMovePosition = {0, 0};
    // The animation and the rate panel share one analytics component, so both report through the
    // same object.
    anim->_ratePopUpAnalytics = analytics;
    // Nothing in this function opens the panel: the counter holds the animation as its action and
    // starts it from there.
    root->AddComponent<RateUsCounter>()->popUpAction = anim;
    auto* rate = root->AddComponent<RateUsPanel>();
    for (Button* s : stars) rate->stars.push_back(s);
    // One sprite serves both states, so the two colours below must stay different or a chosen star
    // would look like an unchosen one.
    rate->goldStar = rate->defaultStar = RS::StarSprite();
    rate->goldColor = RS::kGold;
    rate->defaultColor = kStarOff;
    rate->submitButton = submit;
    rate->_backButton = back;
    rate->thankYouText = thanks->gameObject();
    rate->_ratePopUpAnalytics = analytics;
}

// The star pop-up behind the "Rate" slot: four or five stars open the store page.
RatePopUp* BuildStarPopUp(GameObject* ui) {
    // The names given here and to the submit button form the path "Window/Body/Submit" that
    // OpenStarPopUp searches for, so a rename has to be made in both places.
    GameObject* modal = GarageUi::Modal(ui, "RatePopUp", "RATE TARN", {860, 560});
    GameObject* body = GarageUi::ModalBody(modal);
    RS::Label("Message", body, "How many stars would you give us?", 34, {0, 120}, {800, 60}, RS::kMuted,
              false);
    std::vector<Button*> buttons = StarRow(body, 5, 10, 110);
    Button* submit = RS::BigButton("Submit", body, "SUBMIT", {170, -180}, {300, 110}, RS::kGreen);
    Button* close = RS::BigButton("NoThanks", body, "NO THANKS", {-170, -180}, {300, 110}, RS::kGrey);
    auto* analytics = modal->AddComponent<Analytics::RatePopUpAnalytics>();
    auto* rateButton = submit->gameObject()->AddComponent<RateButton>();
    rateButton->_analytics = analytics;
    submit->SetInteractable(false);  // a rating needs a star first
    auto* popup = modal->AddComponent<RatePopUp>();
    popup->_showOnSecondLaunch = false;  // the rate-us panel asks on that visit
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* star = buttons[i]->gameObject()->AddComponent<Star>();
        star->_defaultStar = star->_activeStar = RS::StarSprite();
        star->_defaultColor = kStarOff;
        star->_activeColor = RS::kGold;
        // Numbers run from 1 to 5, which leaves 0 free to mean that no star is chosen.
        // OpenStarPopUp sends that 0.
        star->_starNumber = static_cast<int>(i) + 1;
        popup->_stars.push_back(star);
        // A tap sends the star's number first and unlocks SUBMIT second, so the button can't be
        // pressed before a number has gone out.
        buttons[i]->onClick.AddAuthored(star, [star, submit] {
            star->SendNumber();
            submit->SetInteractable(true);
        });
    }
    // The rating is dealt with before the pop-up is disabled. NO THANKS below keeps the same order
    // but sends the close event instead of checking the rating.
    submit->onClick.AddAuthored(popup, [rateButton, popup] {
        rateButton->CheckRateAttendance();
        popup->DisablePopUp();
    });
    close->onClick.AddAuthored(popup, [rateButton, popup] {
        rateButton->TriggerCloseEvent();
        popup->DisablePopUp();
    });
    return popup;
}

// Opens the star pop-up with no star chosen.
void OpenStarPopUp(RatePopUp* popup) {
    // The pop-up is enabled first, and the star reset is sent while it is already up.
    popup->EnablePopUp();
    MenuUIEvents::SendStarChanged(0);
    // An earlier visit leaves SUBMIT unlocked once a star was tapped, so it is locked again on
    // each opening. If the path doesn't resolve, the lock is skipped without an error.
    if (Transform* t = popup->transform()->Find("Window/Body/Submit"))
        if (Button* b = t->gameObject()->GetComponent<Button>()) b->SetInteractable(false);
}

// The pieces the "FreeReward" slot needs after the windows are built: the gate to ask for a video,
// the offer to report as opened, and the button to re-arm. The pointers are borrowed, and the
// struct frees nothing.
struct FreeRewardParts {
    Ads::RewardedConstraint* gate = nullptr;
    FreeRewardPopup* offer = nullptr;
    Button* watch = nullptr;
};

// Builds two modals, the offer and the payout, but returns pieces of the offer alone. The dollars
// go to the offer as its _adCost. Both amount labels start empty and are handed to their pop-up
// components to fill.
FreeRewardParts BuildFreeReward(GameObject* ui, int dollars) {
    FreeRewardParts parts;
    // The offer.
    GameObject* modal = GarageUi::Modal(ui, "FreeReward", "FREE CASH", {820, 560});
    GameObject* body = GarageUi::ModalBody(modal);
    RS::Label("Dollar", body, "$", 90, {-120, 90}, {100, 120}, GarageUi::kCash);
    Text* amount = RS::Label("Amount", body, "", 90, {60, 90}, {300, 120}, GarageUi::kCash);
    RS::Label("Message", body, "Watch a short video to get it.", 34, {0, -20}, {760, 60}, RS::kMuted, false);
    auto* offer = modal->AddComponent<FreeRewardPopup>();
    offer->_adCost = dollars;
    offer->_rewardText = amount;
    parts.offer = offer;
    auto* watch =
        RS::BigButtonOf<UI::ExtendedButton>("Watch", body, "WATCH", {170, -170}, {300, 110}, RS::kGreen);
    watch->DisableOnClick = true;  // one tap, one video; the offer re-arms it when shown again
    GameObject* wg = watch->gameObject();
    // Differs from the "ShopFreeCoins" id on the shop's video button, so the two rewarded buttons
    // can be told apart.
    wg->AddComponent<UI::UniqueId>()->Id = "GarageFreeReward";
    auto* gate = wg->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "Garage";
    parts.gate = gate;
    auto* showAd = wg->AddComponent<FreeRewardShowAdButton>();
    showAd->_gate = gate;
    // The watch event goes out before the ad is asked for, and the offer is closed last. The
    // payout is a separate modal, so closing the offer doesn't hide it.
    watch->onClick.AddAuthored(offer, [offer, showAd] {
        offer->SendEventWatch();
        showAd->ShowAd();
        offer->DisablePopUp();
    });
    Button* cancel = RS::BigButton("NoThanks", body, "NO THANKS", {-170, -170}, {300, 110}, RS::kGrey);
    auto* cancelButton = cancel->gameObject()->AddComponent<FreeRewardCancelButton>();
    // Declining reports first and then hides the offer through the cancel component, with no call
    // to the ad.
    cancel->onClick.AddAuthored(offer, [offer, cancelButton] {
        offer->SendEventNoThanks();
        cancelButton->HidePopUp();
    });
    parts.watch = watch;

    // The payout: counts up to the dollars with a bar filling beside it, bouncing in when it
    // shows again.
    GameObject* done = GarageUi::Modal(ui, "FreeRewardFinished", "REWARD!", {760, 520});
    GameObject* dbody = GarageUi::ModalBody(done);
    RS::Label("Plus", dbody, "+$", 90, {-140, 80}, {160, 120}, GarageUi::kCash);
    Text* paid = RS::Label("Amount", dbody, "", 90, {60, 80}, {300, 120}, GarageUi::kCash);
    // The fill below is 548 by 16 inside this 560 by 28 track, which leaves a border of 6 units on
    // each side.
    Image* track = UiFactory::CreatePanel("Bar", dbody, {0.5f, 0.5f}, {0, -30}, {560, 28},
                                          Color(0.2f, 0.23f, 0.3f, 1), 14);
    Image* fill = UiFactory::CreatePanel("Fill", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {548, 16},
                                         GarageUi::kCash, 0);
    // In filled mode the image is drawn up to a fraction of its width, so the bar can grow without
    // its rectangle being resized.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    auto* bar = track->gameObject()->AddComponent<UI::ScaleBar>();
    bar->_scaleFillImage = fill;
    // One second, the same as _countSeconds below, so the bar and the counting number take equally
    // long. Change the two together.
    bar->_fillDuration = 1;
    auto* finished = done->AddComponent<FreeRewardFinishedPopup>();
    finished->_rewardText = paid;
    finished->_countSeconds = 1;
    // The bounce sits on the "Window" child and not on the modal's root, so the window scales on
    // its own. The modal must therefore have a child of that name.
    auto* bounce = done->transform.Find("Window")->gameObject()->AddComponent<UI::UIAnimation>();
    bounce->_onStartAnimation = UI::UIAnimations::Bounce;
    bounce->_scaleTo = 1.03f;
    bounce->_bounceScaleDuration = 1.2f;
    Button* collect = RS::BigButton("Collect", dbody, "COLLECT", {0, -160}, {320, 110}, RS::kGreen);
    collect->onClick.AddAuthored(finished, [finished] { finished->DisablePopUp(); });
    return parts;
}

}  // namespace

namespace {

// One pack: its title, what it gives, and a buy button with the price.
Button* PackCard(GameObject* row, const ShopItem& item, float x) {
    // The currency picks the tint, the row and the wording. Whatever isn't Dollars is treated as
    // coins.
    const bool dollars = item.currency == ShopItem::Currency::Dollars;
    const Color tint = dollars ? GarageUi::kCash : GarageUi::kCoin;
    Image* card = UiFactory::CreatePanel(item.id, row, {0.5f, 0.5f}, {x, 0}, {400, 290},
                                         Color(0.08f, 0.1f, 0.18f, 1), 28);
    GameObject* c = card->gameObject();
    RS::Label("Title", c, item.title, 32, {0, 100}, {380, 50}, RS::kMuted);
    // An amount of 5000 reads "$5,000" for dollars and "5,000 COINS" for coins.
    RS::Label("Amount", c,
              (dollars ? "$" : "") + FormatNumber(item.amount, "#,###") + (dollars ? "" : " COINS"), 52,
              {0, 30}, {380, 70}, tint);
    return RS::BigButton("Buy", c, "BUY " + item.price, {0, -80}, {300, 100}, RS::kGreen);
}

// Builds the shop under one stretched root that carries the panel, its analytics and the
// animation. The animation goes out through animOut at the very end, and the caller finds the
// analytics from it on the same object.
void BuildShop(GameObject* ui, const std::vector<ShopItem>& packs, int freeCoins, ShopAnimations*& animOut) {
    Image* bg = UiFactory::CreatePanel("Shop", ui, {0.5f, 0.5f}, {0, 0}, {0, 0},
                                       Color(0.02f, 0.03f, 0.07f, 0.95f), 0);
    bg->rectTransform()->Stretch();
    bg->raycastTarget = true;
    GameObject* root = bg->gameObject();
    // Everything sits in a 1600x900 area that shrinks to fit a smaller canvas.
    RectTransform* area = UiFactory::CreateElement("Area", root, {0.5f, 0.5f}, {0, 0}, {1600, 900});
    area->gameObject()->AddComponent<ScaleToFitParent>();
    GameObject* a = area->gameObject();
    RS::Label("Title", a, "SHOP", 72, {0, 390}, {800, 100}, RS::kGold);
    Image* banner = UiFactory::CreatePanel("TestStore", a, {0.5f, 0.5f}, {0, 300}, {1120, 64},
                                           Color(0.55f, 0.12f, 0.1f, 0.9f), 20);
    RS::Label("Text", banner->gameObject(), "TEST STORE: purchases are simulated, no money is taken", 30,
              {0, 0}, {1100, 60}, Color::White());
    auto* shop = root->AddComponent<ShopPanel>();
    auto* analytics = root->AddComponent<Analytics::ShopAnalytics>();
    shop->_analytics = analytics;
    // The panel's items and its buyButtons are both filled in the order of packs, whichever row a
    // card lands in, so button i belongs to item i. Sorting one without the other would pair a
    // button with the wrong pack.
    shop->items = packs;
    RectTransform* top = UiFactory::CreateElement("TopRow", a, {0.5f, 0.5f}, {0, 110}, {1300, 290});
    RectTransform* bottom = UiFactory::CreateElement("BottomRow", a, {0.5f, 0.5f}, {0, -200}, {1300, 290});
    // Each row counts its own cards, so a mix of dollar and coin packs still fills both rows from
    // the left without gaps.
    int inTop = 0, inBottom = 0;
    for (const ShopItem& item : packs) {
        const bool dollars = item.currency == ShopItem::Currency::Dollars;
        int& n = dollars ? inTop : inBottom;
        // Cards stand at x -430, 0 and 430. At 400 wide they leave gaps of 30 and span 1260 of the
        // row's 1300 units. A fourth pack of one currency would be centred at 860, outside the
        // row.
        shop->buyButtons.push_back(
            PackCard((dollars ? top : bottom)->gameObject(), item, -430.0f + 430.0f * n));
        ++n;
    }
    // With no packs the rows stay empty and this line takes their place. The free-coins button
    // below is built either way.
    if (packs.empty())
        RS::Label("Closed", a, "The shop has nothing for sale right now.", 40, {0, 0}, {1200, 80}, RS::kMuted,
                  false);
    Text* status = RS::Label("Status", a, "", 34, {0, -390}, {640, 56}, RS::kMuted, false);
    shop->statusText = status;

    // Coins for a rewarded video, while one is ready.
    Button* freeCoinsButton = RS::BigButton("FreeCoins", a, "VIDEO: +" + std::to_string(freeCoins) + " COINS",
                                            {-560, -390}, {420, 80}, RS::kBlue);
    GameObject* fg = freeCoinsButton->gameObject();
    fg->AddComponent<UI::UniqueId>()->Id = "ShopFreeCoins";
    auto* coinsGate = fg->AddComponent<Ads::RewardedConstraint>();
    coinsGate->_rememberResult = false;
    coinsGate->_screenName = "Shop";
    // The coins are granted when the gate reports a finished ad. The lambda copies freeCoins, so
    // the amount paid is the one printed on the button.
    coinsGate->AdFinished.Subscribe([shop, freeCoins] { shop->CoinsFromVideo(freeCoins); });
    // The button follows the gate: it can be tapped while a video is ready and is greyed out when
    // none is.
    coinsGate->_rewardAvailable.AddAuthored(fg,
                                            [freeCoinsButton] { freeCoinsButton->SetInteractable(true); });
    coinsGate->_rewardUnavailable.AddAuthored(fg,
                                              [freeCoinsButton] { freeCoinsButton->SetInteractable(false); });
    // A tap does no more than start the ad. The payment hangs on AdFinished above.
    freeCoinsButton->onClick.AddAuthored(coinsGate, [coinsGate] { coinsGate->WatchAd(); });

    // The test store's answer, switchable for testing the declined path.
    Image* toggleBg =
        UiFactory::CreatePanel("TestAnswer", a, {0.5f, 0.5f}, {560, -390}, {420, 70}, GarageUi::kBar, 20);
    auto* toggle = toggleBg->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = toggleBg;
    // Set without notifying, so building the shop leaves the store's approve setting as it was.
    toggle->SetIsOnWithoutNotify(true);
    Text* toggleLabel = RS::Label("Text", toggleBg->gameObject(), "", 28, {0, 0}, {400, 60}, Color::White());
    auto* toggleText = toggleBg->gameObject()->AddComponent<UI::ToggleText>();
    // The chosen option replaces {0} in the template, as in "TEST STORE APPROVES".
    toggleText->_textOptions = {"DECLINES", "APPROVES"};
    toggleText->_template = "TEST STORE {0}";
    toggleText->_text = toggleLabel;
    toggleText->_toggle = toggle;
    // Looks the store up at each change instead of keeping a pointer to it, and ignores the change
    // if there is no local store by then.
    toggle->onValueChanged.AddAuthored(toggleBg->gameObject(), [](bool on) {
        if (LocalTestStore* store = LocalTestStore::CurrentLocal()) store->settings().approve = on;
    });
    // The switch has nothing to act on unless a local test store is in use, so it is hidden.
    if (!LocalTestStore::CurrentLocal()) toggleBg->gameObject()->SetActive(false);

    auto* anim = root->AddComponent<ShopAnimations>();
    anim->topRow = top;
    anim->bottomRow = bottom;
    anim->backgroundImage = root;
    // The rows come in from opposite sides. The y values repeat the resting heights of TopRow and
    // BottomRow, so the slide is purely horizontal; move a row and its start must move too. At x
    // -2200 the 1300-wide row ends at -1550, well past the area's left edge at -800.
    anim->moveTopRowFrom = {-2200, 110};
    anim->moveBottomRowFrom = {2200, -200};
    Button* back = GarageUi::RoundButton(a, "Back", "<", {0.5f, 0.5f}, {-720, 390}, 110,
                                         Color(0.1f, 0.12f, 0.18f, 0.95f));
    // The closed event is sent before the closing animation starts, as the opened event is sent
    // before OpenShop.
    back->onClick.AddAuthored(anim, [anim, analytics] {
        analytics->SendShopClosed();
        anim->CloseShop();
    });
    anim->backButton = back->gameObject();
    Button* settings = SettingsEntry::AddButton(a, {0.5f, 0.5f}, {640, 390}, {240, 78}, "SETTINGS");
    anim->settingsButton = settings->gameObject();
    animOut = anim;
}

}  // namespace

void BuildShopAndRating(MainView& view) {
    GameObject* ui = view.canvas;
    const StoreContent::Content& content = StoreContent::Get();
    // A static member, set once for the whole program. It is filled in before the slots that can
    // lead to the store page are wired.
    LinkButton::packageId = content.packageId;
    Downbar* bar = view.downbar;

    ShopAnimations* shop = nullptr;
    BuildShop(ui, content.packs, content.freeCoins, shop);
    // Fetched once here and captured by the slot's handler. It relies on BuildShop putting the
    // analytics and the animation on the same object.
    auto* shopAnalytics = shop->gameObject()->GetComponent<Analytics::ShopAnalytics>();
    SetLabel(bar->ShowSlot("Shop",
                           [shop, shopAnalytics] {
                               shopAnalytics->SendShopOpened();
                               shop->OpenShop();
                           }),
             "SHOP");

    FreeRewardParts free = BuildFreeReward(ui, content.freeRewardDollars);
    auto* opener = bar->gameObject()->AddComponent<FreeRewardShowPopupButton>();
    Ads::RewardedConstraint* gate = free.gate;
    FreeRewardPopup* offer = free.offer;
    Button* watch = free.watch;
    // The gate is asked at the moment of the tap, not when the slot was built. Without a video the
    // slot shakes and the handler returns, so no offer appears and no open event is sent.
    SetLabel(bar->ShowSlot("FreeReward",
                           [bar, gate, opener, offer, watch] {
                               if (!gate->IsRewardAvailable()) {
                                   bar->ShakeSlot("FreeReward");  // no video to watch just now
                                   return;
                               }
                               // WATCH disables itself when tapped, so without this line the offer
                               // would come back with a dead button the second time.
                               watch->SetInteractable(true);
                               opener->ShowPopUp();
                               offer->SendEventOpen();
                           }),
             "FREE $");
    // Ready while a video can be watched: the gate reports it at start and on every change.
    gate->_rewardAvailable.AddAuthored(bar, [bar] { bar->SetReady("FreeReward", true); });
    // Clears the ready state again, so the slot stops inviting a tap as soon as the gate has no
    // video.
    gate->_rewardUnavailable.AddAuthored(bar, [bar] { bar->SetReady("FreeReward", false); });

    // Nothing is kept from this call, because the panel is opened by its own counter and has no
    // slot on the bar.
    BuildRateUs(ui);
    RatePopUp* stars = BuildStarPopUp(ui);
    SetLabel(bar->ShowSlot("Rate", [stars] { OpenStarPopUp(stars); }), "RATE");
    // The "Link" slot goes straight to the rating page, without the star question that the "Rate"
    // slot asks first.
    auto* link = bar->gameObject()->AddComponent<LinkButton>();
    SetLabel(bar->ShowSlot("Link", [link] { link->OpenRatePage(); }), "STORE");
}

}  // namespace TarnGame::GarageScene
