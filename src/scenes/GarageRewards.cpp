// The garage's reward windows: the daily reward calendar and the spin wheel, their rewarded
// videos, and the bottom-bar buttons that open them. Designer numbers come from
// assets/settings/rewards.json (scenes/RewardsContent).
#include <cmath>
#include <string>

#include "ads/rewarded/RewardedConstraint.h"
#include "flow/PrefsKeys.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/Downbar.h"
#include "garage/ui/ScaleBar.h"
#include "garage/ui/ShakeUI.h"
#include "garage/ui/UniqueId.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "rewards/DailyReward.h"
#include "rewards/NewBaseReward.h"
#include "rewards/QueueCollectionAnimation.h"
#include "rewards/Reward.h"
#include "rewards/RewardCountdown.h"
#include "rewards/SpinOuterCircleAnimation.h"
#include "rewards/SpinRewardPopUp.h"
#include "rewards/SpinWindow.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageUi.h"
#include "scenes/RewardsContent.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
using namespace TarnGame::Menu::DailyReward;
namespace RS = Game::ResultStyle;

namespace {

// One fill colour per wheel sector, shared out in BuildWheel by sector index. A wheel with more
// sectors than entries starts the list again.
const Color kSectorColours[] = {{0.95f, 0.55f, 0.12f, 1}, {0.2f, 0.5f, 0.95f, 1}, {0.18f, 0.72f, 0.32f, 1},
                                {0.92f, 0.22f, 0.2f, 1},  {0.6f, 0.3f, 0.85f, 1}, {0.1f, 0.7f, 0.75f, 1}};

// The centre anchor and zero size passed in are only placeholders, since Stretch then resizes the
// element to its parent. The long-lived components go on this holder and the modal is its child,
// so switching the modal object off does not switch them off.
GameObject* Holder(GameObject* canvas, const std::string& name) {
    RectTransform* r = UiFactory::CreateElement(name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    r->Stretch();
    return r->gameObject();
}

// Puts an id and a rewarded-video gate on the button's own object and returns the gate. Nothing is
// wired here: the caller must subscribe to AdFinished for the reward and call WatchAd from the
// tap.
Ads::RewardedConstraint* VideoGate(Button* b, const std::string& id, const std::string& screen) {
    GameObject* g = b->gameObject();
    g->AddComponent<UI::UniqueId>()->Id = id;
    auto* gate = g->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = screen;
    return gate;
}

// The button must have a child named "Text" that carries a Text component, because both lookups
// are used unchecked.
Text* ButtonText(Button* b) {
    return b->gameObject()->transform.Find("Text")->gameObject()->GetComponent<Text>();
}

// Returns a reference, either into the roster or to the caller's own fallback. When the fallback
// is a temporary, as in BuildWheel, the result must be copied within the same statement. A null
// selection, a negative index and an index equal to the roster size all give the fallback.
const std::string& CarName(const CarSelection* selection, int index, const std::string& fallback) {
    if (selection && index >= 0 && index < static_cast<int>(selection->_cars.size()))
        return selection->_cars[static_cast<size_t>(index)].setup.displayName;
    return fallback;
}

// Adds the matching reward component to the day's cell and returns it as the base type, so
// BuildCalendar can treat all three kinds alike. The cell owns the component, and the pointer is
// only a handle for the Reward beside it.
NewBaseReward* MakePrize(GameObject* cell, const Scenes::DayPrize& p, CarSelection* selection) {
    static const std::string kCar = "CAR";
    switch (p.kind) {
        case Scenes::DayPrize::Kind::Dollars: {
            auto* d = cell->AddComponent<DollarsReward>();
            d->_rewardAmount = p.amount;
            return d;
        }
        case Scenes::DayPrize::Kind::Coins: {
            auto* d = cell->AddComponent<DiamondsReward>();
            d->_rewardAmount = p.amount;
            return d;
        }
        // Leaves the switch for the car code below, which is also where a kind outside the three
        // would end up, so a prize is returned on every path.
        case Scenes::DayPrize::Kind::Car:
            break;
    }
    auto* car = cell->AddComponent<CarReward>();
    car->_carRewardIndex = p.car;
    car->_ownedCarDollars = p.dollarsIfOwned;
    car->_carSelection = selection;
    car->_carName = CarName(selection, p.car, kCar);
    return car;
}

// The countdown and the DailyReward component sit on the holder, while everything visible sits in
// the modal's body. Each day becomes a cell with its prize, texts and selection frame, then the
// claim, triple and close buttons are wired. The returned pointer lets BuildRewards open the
// window and listen to ReadyChanged.
Menu::DailyReward::DailyReward* BuildCalendar(MainView& v, const Scenes::RewardsContent& content) {
    GameObject* holder = Holder(v.canvas, "DailyReward");
    auto* countdown = holder->AddComponent<RewardCountdown>();
    countdown->_countdownHours = content.countdownHours;
    countdown->_countdownMinutes = content.countdownMinutes;
    countdown->_countdownSeconds = content.countdownSeconds;
    countdown->_countdownTimeFormat = "NEXT REWARD IN {0}";
    countdown->_readyText = "YOUR REWARD IS READY";
    auto* daily = holder->AddComponent<Menu::DailyReward::DailyReward>();
    daily->_rewardCountdown = countdown;

    const int days = static_cast<int>(content.days.size());
    // The modal grows with the number of days but never goes below 900. Seven days give 196 * 7 +
    // 80 = 1452, while four give 864 and are raised to 900.
    const float step = 196, width = std::max(900.0f, step * days + 80);
    GameObject* modal = GarageUi::Modal(holder, "Calendar", "DAILY REWARD", {width, 700});
    GameObject* body = GarageUi::ModalBody(modal);
    daily->_rewardPanel = modal;
    daily->_titleText = body->transform.Find("Title")->gameObject()->GetComponent<Text>();
    for (int i = 0; i < days; ++i) {
        // Centres the row on the body. With seven days the first cell is at -3 * 196 = -588, the
        // fourth at 0 and the seventh at 588.
        const Vec2 at{(i - (days - 1) / 2.0f) * step, 60};
        // Made before the day's panel so that it lies behind it. At 184 by 274 against 172 by 262,
        // it shows as a gold border 6 units wide.
        Image* sel = UiFactory::CreatePanel("Day" + std::to_string(i + 1) + "Selection", body, {0.5f, 0.5f},
                                            at, {184, 274}, RS::kGold, 28);
        Image* bg = UiFactory::CreatePanel("Day" + std::to_string(i + 1), body, {0.5f, 0.5f}, at, {172, 262},
                                           RS::kGrey, 24);
        GameObject* cell = bg->gameObject();
        NewBaseReward* prize = MakePrize(cell, content.days[static_cast<size_t>(i)], v.selection);
        auto* r = cell->AddComponent<Reward>();
        r->_reward = prize;
        r->_background = bg;
        r->_selection = sel;
        r->_dayText = RS::Label("Day", cell, "DAY " + std::to_string(i + 1), 30, {0, 92}, {160, 44});
        Text* prizeText = RS::Label("Prize", cell, "", 38, {0, 6}, {168, 110});
        r->_rewardText = prizeText;
        r->_stateText = RS::Label("State", cell, "", 26, {0, -96}, {160, 40}, RS::kMuted);
        // Added in calendar order, so entry i of the list is the prize labelled DAY i + 1.
        daily->_rewards.emplace_back(r);
    }
    countdown->_countdownText =
        RS::Label("Countdown", body, "", 40, {0, -140}, {width - 100, 60}, RS::kMuted);
    Button* claim = RS::BigButton("Claim", body, "CLAIM", {-210, -260}, {360, 120}, RS::kGreen);
    daily->_claimButton = claim;
    claim->onClick.AddAuthored(daily, [] { Menu::DailyReward::DailyReward::SendEventClaim(); });
    Button* triple = RS::BigButton("Triple", body, "x3", {210, -260}, {360, 120}, RS::kOrange);
    daily->_tripleRewardButton = triple;
    daily->_tripleReward = ButtonText(triple);
    daily->_tripleRewardTemplate = "x3  {0}  AD";
    auto* gate = VideoGate(triple, "DailyRewardX3", "DailyReward");
    // The tripling hangs on the finished video, not on the tap, so a video that does not finish
    // leaves the amount as it was.
    gate->AdFinished.Subscribe([daily] { daily->TripleRewardAmount(); });
    triple->onClick.AddAuthored(gate, [gate] {
        Menu::DailyReward::DailyReward::SendEventX3();
        gate->WatchAd();
    });
    Button* back = GarageUi::RoundButton(body, "Close", "X", {1, 1}, {-20, -20}, 90, RS::kGrey);
    // With the pivot in the same corner as the anchor, the offset of -20 is measured from the
    // button's own top right corner, which keeps the whole button inside the body.
    GarageUi::RectOf(back)->SetPivot({1, 1});
    back->onClick.AddAuthored(daily, [daily] {
        Menu::DailyReward::DailyReward::SendEventBack();
        daily->HidePopup();
    });
    return daily;
}

// The wheel's art: sector i centred at 90 - i * 360 / n degrees (counter-clockwise from the
// right), so a turn of i * 360 / n brings it under the pointer at the top.
SpritePtr WheelSprite(const std::vector<WheelPiece>& pieces) {
    // At least one sector is assumed so that an empty list does not divide by zero. The painter
    // then fills the disc with plain grey.
    const int n = std::max(1, static_cast<int>(pieces.size()));
    const float step = 360.0f / static_cast<float>(n);
    // The pieces are captured by copy, so the painter does not depend on the caller's vector
    // staying alive.
    return Sprite::Generate(512, 512, [n, step, pieces](float u, float v) {
        // Moves the 0..1 texture coordinates to -1..1 around the centre, so r is 1 where the disc
        // touches the edge of the texture.
        const float x = u * 2 - 1, y = v * 2 - 1, r = std::sqrt(x * x + y * y);
        if (r > 1) return Color(0, 0, 0, 0);
        // The outer 5 percent of the radius is a gold rim, about 15 units on the 620-unit wheel.
        if (r > 0.95f) return Color(1, 0.85f, 0.35f, 1);
        float a = std::atan2(y, x) * Mathf::Rad2Deg;  // -180..180, counter-clockwise from +x
        // With six sectors the step is 60. At the top, a = 90 gives 30, the middle of sector 0; a
        // = 30 gives 90, the middle of sector 1.
        const float offset = 90.0f + step / 2 - a;    // degrees past the start of sector 0
        // fmod keeps the sign of its input, so a turn is added and the remainder taken again. With
        // six sectors, a = 150 gives -30, which becomes 330 and falls in sector 5 instead of a
        // negative index.
        const int i =
            static_cast<int>(std::floor(std::fmod(std::fmod(offset, 360.0f) + 360.0f, 360.0f) / step));
        const float edge = std::fmod(std::fmod(offset, step) + step, step);
        // White dividers, 0.8 degrees on each side of a boundary. Being angular, they widen
        // towards the rim.
        if (edge < 0.8f || edge > step - 0.8f) return Color(1, 1, 1, 0.9f);
        // The min guards against the division by step rounding up to n just before a full turn.
        return pieces.empty() ? Color(0.3f, 0.3f, 0.35f, 1)
                              : pieces[static_cast<size_t>(std::min(i, n - 1))].color;
    });
}

// Builds one prize window; BuildWheel calls it twice, for the ordinary prize and for the
// guaranteed car. Unlike the window components, the popup component sits on the modal itself. Both
// popups get the same counter and the same collection animation.
SpinRewardPopUp* PrizePopup(GameObject* holder, const std::string& name, const std::string& title,
                            GameObject* counter, QueueCollectionAnimation* collection) {
    GameObject* modal = GarageUi::Modal(holder, name, title, {760, 560});
    GameObject* body = GarageUi::ModalBody(modal);
    auto* popup = modal->AddComponent<SpinRewardPopUp>();
    popup->_titleText = body->transform.Find("Title")->gameObject()->GetComponent<Text>();
    popup->_wonTitle = title;
    Image* shine = UiFactory::CreatePanel("Shine", body, {0.5f, 0.5f}, {0, 20}, {300, 300},
                                          Color(1, 0.85f, 0.3f, 0.35f), 0);
    // The star is created before the icon so that it stays behind the prize text, and it ignores
    // taps.
    shine->sprite = RS::StarSprite(256);
    shine->raycastTarget = false;
    popup->_shining = shine->gameObject();
    RectTransform* icon = UiFactory::CreateElement("Icon", body, {0.5f, 0.5f}, {0, 20}, {700, 140});
    // The icon is an empty box around the prize text, so moving or hiding the icon object takes
    // the text along.
    popup->_rewardIcon = icon->gameObject();
    popup->_rewardText = RS::Label("Prize", icon->gameObject(), "", 72, {0, 0}, {700, 140}, RS::kGold);
    Button* claim = RS::BigButton("Claim", body, "CLAIM", {0, -190}, {360, 120}, RS::kGreen);
    popup->_claimButton = claim;
    // The event goes out before the claim runs, so listeners hear of the press first.
    claim->onClick.AddAuthored(popup, [popup] {
        popup->SendClaimButtonPressed();
        popup->ClaimReward();
    });
    popup->_spinsCountCollectionTarget = counter;
    popup->_collectionAnimation = collection;
    return popup;
}

// Fills the window component first and builds the visuals second, because the wheel art and the
// sector labels are drawn from the window's own copy of the pieces. The prize popups come last, as
// they need the counter text and must lie on top.
SpinWindow* BuildWheel(MainView& v, const Scenes::RewardsContent& content) {
    GameObject* holder = Holder(v.canvas, "SpinWheel");
    auto* free = holder->AddComponent<RewardCountdown>();
    free->_countdownHours = content.freeSpinHours;
    // The free spin gets its own storage keys, while the calendar's countdown keeps the
    // component's defaults. Sharing keys would let one timer overwrite the other.
    free->_savedTimeKey = std::string(PrefsKeys::LastFreeSpinTime);
    free->_savedCountdownKey = std::string(PrefsKeys::FreeSpinCountdown);
    free->_countdownTimeFormat = "FREE IN {0}";
    free->_readyText = "FREE SPIN";
    auto* collection = holder->AddComponent<QueueCollectionAnimation>();
    auto* window = holder->AddComponent<SpinWindow>();
    window->_freeSpinCountdown = free;
    window->_carSelection = v.selection;
    window->_wheelPieces = content.pieces;
    // Has to run before WheelSprite, which bakes these colours into the texture. With eight
    // pieces, sectors 6 and 7 take the colours of sectors 0 and 1.
    for (size_t i = 0; i < window->_wheelPieces.size(); ++i)
        window->_wheelPieces[i].color = kSectorColours[i % std::size(kSectorColours)];
    window->_guaranteedRewards = content.guaranteed;
    for (SpinGuaranteedReward& g : window->_guaranteedRewards)
        g.CarName = CarName(v.selection, g.CarIndex, "a new car");

    GameObject* modal = GarageUi::Modal(holder, "Wheel", "SPIN THE WHEEL", {1500, 860});
    GameObject* body = GarageUi::ModalBody(modal);
    window->_spinWindowCanvas = modal;
    // The wheel, its sector labels, the hub and the pointer.
    const float diameter = 620;
    // The rim lights behind the wheel: a slow gold pulse at rest, a quick chase while it turns.
    Image* rim = UiFactory::CreatePanel("Rim", body, {0.5f, 0.5f}, {-330, -40},
                                        {diameter + 40, diameter + 40}, RS::kGold, 0);
    // The rim disc is 40 wider than the wheel and lies behind it, so a ring of 20 units stays
    // visible all round.
    rim->sprite = Sprite::Circle(256);
    rim->raycastTarget = false;
    auto* lights = rim->gameObject()->AddComponent<SpinOuterCircleAnimation>();
    lights->_outerCircleImage = rim;
    lights->_idleColors = {RS::kGold, Color(1, 0.6f, 0.15f, 1)};
    lights->_spinColors = {Color::White(), RS::kGold, RS::kOrange, RS::kRed};
    Image* wheel = UiFactory::CreatePanel("Circle", body, {0.5f, 0.5f}, {-330, -40}, {diameter, diameter},
                                          Color::White(), 0);
    wheel->sprite = WheelSprite(window->_wheelPieces);
    wheel->raycastTarget = false;
    // This is the object handed over for turning. The labels are its children and turn with it,
    // while the hub and pointer belong to the body and stay still.
    window->_wheelCircle = wheel->gameObject();
    const int n = static_cast<int>(window->_wheelPieces.size());
    for (int i = 0; i < n; ++i) {
        // The same angle rule as in WheelSprite; the two must change together or the labels leave
        // their sectors. With six pieces, label 1 is at 30 degrees and radius 204.6, which is
        // about (177, 102).
        const float a = (90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i)) * Mathf::Deg2Rad;
        const float r = diameter * 0.33f;
        Text* label = RS::Label("Piece" + std::to_string(i), wheel->gameObject(),
                                PieceLabel(window->_wheelPieces[static_cast<size_t>(i)]), 40,
                                {std::cos(a) * r, std::sin(a) * r}, {200, 60});
        // Turns each label so that its top faces the rim. The one at 90 degrees stays upright and
        // the one at 30 degrees is turned by -60.
        label->gameObject()->transform.SetLocalEulerAngles({0, 0, a * Mathf::Rad2Deg - 90});
    }
    UiFactory::CreatePanel("Hub", body, {0.5f, 0.5f}, {-330, -40}, {110, 110}, RS::kPanel, 55);
    Text* pointer =
        RS::Label("Pointer", body, "▼", 90, {-330, -40 + diameter / 2 + 10}, {120, 110}, RS::kGold);
    pointer->raycastTarget = false;

    // The buttons and the progress towards the next car.
    Button* spin = RS::BigButton("FreeSpin", body, "FREE SPIN", {380, 180}, {560, 130}, RS::kGreen);
    window->_spinButton = spin;
    // The countdown writes into the spin button's own caption, so the button shows either the
    // waiting time or the ready text.
    free->_countdownText = ButtonText(spin);
    auto* shake = spin->gameObject()->AddComponent<UI::ShakeUI>();
    shake->_rotateByFirstStroke = 6;
    Button* ad = RS::BigButton("VideoSpin", body, "SPIN  (VIDEO)", {380, 20}, {560, 130}, RS::kOrange);
    window->_adSpinButton = ad;
    auto* gate = VideoGate(ad, "SpinWheelVideo", "SpinWheel");
    // The spin starts from the finished video; the tap below only reports the start and asks for
    // the video.
    gate->AdFinished.Subscribe([window] { window->StartSpin(); });
    ad->onClick.AddAuthored(gate, [window, gate] {
        window->SendSpinRewardedStart();
        gate->WatchAd();
    });
    window->_nextRewardText = RS::Label("NextCar", body, "", 28, {380, -120}, {680, 50}, RS::kMuted);
    Image* track = UiFactory::CreatePanel("Progress", body, {0.5f, 0.5f}, {380, -190}, {560, 44},
                                          Color(0.2f, 0.23f, 0.3f, 1), 0);
    Image* fill =
        UiFactory::CreatePanel("Fill", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, RS::kGold, 0);
    // The fill covers the whole track, and its visible length comes from the fill amount, which
    // starts at zero.
    fill->rectTransform()->Stretch();
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0);
    auto* bar = track->gameObject()->AddComponent<UI::ScaleBar>();
    bar->_scaleFillImage = fill;
    window->_scaleBar = bar;
    Text* count = RS::Label("Count", body, "", 40, {380, -260}, {300, 60}, Color::White());
    // The same text object is later passed to both popups as the target of the collection
    // animation.
    window->_spinsCountText = count;
    Button* back = GarageUi::RoundButton(body, "Close", "X", {1, 1}, {-20, -20}, 90, RS::kGrey);
    GarageUi::RectOf(back)->SetPivot({1, 1});
    window->_backButton = back;

    // Taps wait while the wheel turns; the prize popups come over it.
    Image* blocker =
        UiFactory::CreatePanel("Blocker", holder, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0), 0);
    blocker->rectTransform()->Stretch();
    // A fully transparent image still catches taps through this flag. Its place among the holder's
    // children matters: after the wheel's modal, so it covers it, and before the popups, so their
    // claim buttons can still be pressed.
    blocker->raycastTarget = true;
    window->_blockInputImage = blocker->gameObject();
    window->_rewardPopUp = PrizePopup(holder, "Prize", "YOU WON", count->gameObject(), collection);
    window->_guaranteedRewardPopUp =
        PrizePopup(holder, "CarPrize", "WHEEL CAR", count->gameObject(), collection);
    // Can only be set once the first popup exists. The car popup shares this animation and
    // therefore this starting point.
    collection->_collectibleStart = window->_rewardPopUp->_rewardIcon;
    return window;
}

// Replaces the slot's internal name, which BuildMainView used as its first caption, with a short
// label in smaller type.
Text* SlotLabel(Button* b, const std::string& text) {
    Text* t = ButtonText(b);
    t->text = text;
    t->fontSize = 28;
    return t;
}

}  // namespace

// Needs a view already filled by BuildMainView, since it reads the canvas, the roster and the
// bottom bar. Both windows are built hidden from the bar's point of view; the slots and the ready
// signals are connected afterwards.
void BuildRewards(MainView& v) {
    // The roster size goes to the settings loader along with the file. Without a selection it
    // counts as one car.
    const int roster = v.selection ? static_cast<int>(v.selection->_cars.size()) : 1;
    const Scenes::RewardsContent content =
        Scenes::RewardsContent::Load(Application::AssetPath("settings/rewards.json"), roster);
    SpinWindow* wheel = BuildWheel(v, content);
    Menu::DailyReward::DailyReward* daily = BuildCalendar(v, content);  // over the wheel when both open
    // Without a bar the windows still exist, but no slot opens them from here and no ready signal
    // is passed on.
    if (!v.downbar) return;
    // ShowSlot can return null, and then there is no button to label.
    if (Button* b = v.downbar->ShowSlot("DailyReward", [daily] { daily->CheckPopupState(); }))
        SlotLabel(b, "DAILY");
    if (Button* b = v.downbar->ShowSlot("Spin", [wheel] { wheel->EnableCanvas(); })) SlotLabel(b, "SPIN");
    // The bar's red dot and pulse follow what is ready: a claimable day, the day's free spin.
    Ref<Menu::Downbar> bar(v.downbar);
    // The subscription holds a Ref and tests it on each call, so a signal that arrives after the
    // bar is gone does nothing.
    daily->ReadyChanged.Subscribe([bar](bool ready) {
        if (bar) bar->SetReady("DailyReward", ready);
    });
    wheel->FreeSpinChanged.Subscribe([bar](bool ready) {
        if (bar) bar->SetReady("Spin", ready);
    });
}

}  // namespace TarnGame::GarageScene
