// The garage: the roster on a turntable under an orbiting camera, the header with the wallet,
// the arrows, the stats panel, the lock, the play/buy/watch button, the bottom bar, the
// purchase pop-ups, and the windows GarageWindows builds (type of race, levels, tuning).
#include "scenes/GarageScene.h"

#include <cmath>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/CarSelectionAnalytics.h"
#include "flow/PrefsKeys.h"
#include "garage/Currency.h"
#include "garage/menu/BestText.h"
#include "garage/menu/BuyButton.h"
#include "garage/menu/CarCatalog.h"
#include "garage/menu/CarItem.h"
#include "garage/menu/CarItems.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/CarStatsDisplay.h"
#include "garage/menu/CountUpText.h"
#include "garage/menu/Downbar.h"
#include "garage/menu/GarageCamera.h"
#include "garage/menu/LoadText.h"
#include "garage/menu/Lock.h"
#include "garage/menu/PlayButton.h"
#include "garage/menu/PurchasePopUps.h"
#include "garage/menu/TuningButton.h"
#include "garage/ui/PopUp.h"
#include "garage/ui/UniqueId.h"
#include "levels/ui/ResultStyle.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/GarageUi.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsEntry.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
namespace RS = Game::ResultStyle;

namespace {

// Turns its object about y, degrees per second, while the main view is up.
class Turntable : public ComponentT<Turntable> {
public:
    // At 10 a full turn takes 36 seconds.
    float degreesPerSecond = 10;
    // Scaling by the frame time keeps the speed the same at any frame rate.
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Builds the floor, the turntable and the lamps, and hands back through the reference the object
// under which the cars must be placed. That object is a child of the turntable, so whatever is put
// under it turns too.
void BuildStage(GameObject*& carsParent) {
    SceneKit::AddDaylight(30, 140, 25);
    auto floor = Material::Create("Floor", ShaderKind::Lit, Color(0.32f, 0.34f, 0.38f, 1));
    GameObject* ground = GameObject::Create("Floor");
    ground->AddComponent<MeshFilter>(MeshKit::Plane(120, 120, 4, 4, 2.0f));
    ground->AddComponent<MeshRenderer>(floor);
    GameObject* table = GameObject::Create("Turntable");
    table->AddComponent<MeshFilter>(MeshKit::Cylinder(3.6f, 0.08f, 64));
    table->AddComponent<MeshRenderer>(
        Material::Create("Turntable", ShaderKind::Lit, Color(0.12f, 0.13f, 0.16f, 1)));
    // Raised by half its thickness of 0.08, so the disc rests on the floor instead of sinking into
    // it.
    table->transform.SetPosition({0, 0.04f, 0});
    table->AddComponent<Turntable>();
    GameObject* cars = GameObject::Create("Cars", &table->transform);
    // Another half thickness up from the disc's centre, which puts the cars' origin on its top
    // face at a height of 0.08.
    cars->transform.SetLocalPosition({0, 0.04f, 0});
    carsParent = cars;
    // Two showroom lamps over the turntable.
    for (float x : {-3.5f, 3.5f}) {
        GameObject* lamp = GameObject::Create("ShowroomLamp");
        // Both lamps stand on the +z side, the side from which the Main pose looks at the car.
        lamp->transform.SetPosition({x, 4.5f, 2.5f});
        auto* l = lamp->AddComponent<Light>(LightType::Point);
        l->range = 12;
        l->intensity = 0.8f;
    }
}

// Adds the camera at a fixed starting view, then gives its mover a table of poses, one for each
// menu state. The poses are computed from angles round the car, so a view is changed by editing
// its angles and distance rather than raw coordinates.
CameraCinematicMovement* BuildCamera() {
    Camera* cam = SceneKit::AddCamera({-3.8f, 1.8f, 6.6f}, {0.2f, 0.6f, 0.1f}, 40);
    auto* move = cam->gameObject()->AddComponent<CameraCinematicMovement>();
    using C = CamerasEnum;
    // A viewpoint on a circle round the car: yaw and pitch in degrees, distance in metres,
    // shift moves the looked-at point to the camera's right (the car then sits left of the
    // middle, beside a window on the right; a negative shift leaves room on the left).
    auto orbit = [](float yaw, float pitch, float distance, float shift, float height = 0.6f) {
        // The point looked at lies on the turntable's axis. A lower height, such as 0.35 for the
        // wheels, aims nearer the ground.
        const Vec3 centre{0, height, 0};
        const float y = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
        // Yaw 0 looks from +z and negative yaw moves towards -x. For Main, yaw -35, pitch 14 and
        // distance 8.2 give about (-4.6, 2.6, 6.5) before the shift.
        const Vec3 from =
            centre + Vec3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)) * distance;
        // Normalised so that the shift is a true distance. The pitch must stay short of straight
        // up or down, where the cross product is zero and has no direction.
        const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), centre - from));
        // Camera and target move by the same amount, so the viewing direction and distance stay as
        // they were and only the framing changes.
        return CameraPose{from + right * shift, centre + right * shift};
    };
    // Customize and Race hold the same pose, so going from one to the other does not change the
    // view. If one is edited alone, the camera will travel between them.
    move->_poses = {
        {C::Main, orbit(-35, 14, 8.2f, -0.5f)},      {C::Garage, orbit(-20, 12, 7.5f, -1.4f)},
        {C::Customize, orbit(35, 18, 8.5f, -1.6f)},  {C::Race, orbit(35, 18, 8.5f, -1.6f)},
        {C::Paint, orbit(-60, 16, 8.0f, 1.9f)},      {C::Glass, orbit(-25, 24, 6.8f, 1.6f, 1.0f)},
        {C::Neon, orbit(-70, 6, 8.0f, 1.9f, 0.3f)},  {C::Wheels, orbit(-80, 5, 6.0f, 1.3f, 0.35f)},
        {C::Rings, orbit(-90, 4, 7.0f, 1.7f, 0.4f)}, {C::Upgrade, orbit(-20, 12, 8.0f, 1.9f)},
    };
    // Comes after the table is filled, since the move needs the Main entry.
    move->MoveToCamera(C::Main);
    return move;
}

// Builds a pill with a round icon and returns only its empty value text, to which the caller
// attaches the counter. The corner radii are half the heights, 39 of 78 and 30 of 60, which makes
// the ends and the icon round.
Text* Chip(GameObject* header, const std::string& name, float x, const Color& color,
           const std::string& glyph) {
    Image* chip = UiFactory::CreatePanel(name, header, {1, 0.5f}, {x, 0}, {330, 78}, GarageUi::kBar, 39);
    Image* icon = UiFactory::CreatePanel("Icon", chip->gameObject(), {0, 0.5f}, {10, 0}, {60, 60}, color, 30);
    Text* g = UiFactory::CreateText("Glyph", icon->gameObject(), glyph, 38, Color(0.08f, 0.08f, 0.1f, 1));
    g->bold = true;
    Text* t = UiFactory::CreateText("Text", chip->gameObject(), "", 42, color, TextAnchor::MiddleRight);
    t->bold = true;
    // The text fills the chip except for 80 units on the left, kept for the icon, and 24 on the
    // right.
    t->rectTransform()->SetOffsetMin({80, 0});
    t->rectTransform()->SetOffsetMax({-24, 0});
    return t;
}

void BuildHeader(GameObject* ui) {
    Image* header = UiFactory::CreatePanel("Header", ui, {0.5f, 1}, {0, 0}, {0, 120},
                                           Color(0.02f, 0.03f, 0.06f, 0.55f), 0);
    // Replaces the first placement. The anchors run from the left to the right edge of the screen,
    // so a width of 0 means full width, with a fixed height of 120 hanging from the top.
    header->rectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    Image* badge = UiFactory::CreatePanel("Player", header->gameObject(), {0, 0.5f}, {30, 0}, {380, 78},
                                          GarageUi::kBar, 39);
    Text* nick = UiFactory::CreateText("Nickname", badge->gameObject(), "PLAYER", 38, Color::White());
    nick->bold = true;
    // The balances count up or down when they change.
    Text* dollars = Chip(header->gameObject(), "Dollars", -400, GarageUi::kCash, "$");
    auto* dt = dollars->gameObject()->AddComponent<CountUpText>();
    dt->_text = dollars;
    Text* coins = Chip(header->gameObject(), "Coins", -40, GarageUi::kCoin, "C");
    auto* ct = coins->gameObject()->AddComponent<CountUpText>();
    // Only this counter names its balance; the dollars one relies on the component's default.
    // Changing that default would change what the first chip shows.
    ct->_balance = CountUpText::Balance::Coins;
    ct->_text = coins;
    // Settings: left of the wallet, opens the shared settings window (scenes/SettingsEntry).
    SettingsEntry::AddButton(header->gameObject(), {1, 0.5f}, {-760, 0}, {240, 78}, "SETTINGS");
}

// The owned car's stunt records, in the cost line's place: the price shows while the player
// browses a car not owned, the records when an owned car is shown.
void BuildRecords(GameObject* stats) {
    // The placement given here is overwritten by the next call, which pins the row to the bottom
    // left of the stats panel.
    RectTransform* row = UiFactory::CreateElement("Records", stats, {0, 0}, {0, 0}, {0, 0});
    row->Set({0, 0}, {0, 0}, {0, 0}, {30, 6}, {470, 72});
    row->gameObject()->AddComponent<BestText>();
    struct Record {
        const char* name;
        const char* caption;
        std::string_view key;
        // Left edge of the column. Columns are 230 wide and start at 0 and 240, so the second ends
        // at 470, the width of the row.
        float x;
    };
    // Each record: its caption over its value, two columns.
    for (const Record& r : {Record{"BestDrift", "BEST DRIFT", PrefsKeys::BestDrift, 0},
                            Record{"BestJump", "BEST JUMP", PrefsKeys::BestJump, 240}}) {
        Text* caption = UiFactory::CreateText(std::string(r.name) + "Caption", row->gameObject(), r.caption,
                                              24, RS::kMuted, TextAnchor::MiddleLeft);
        caption->bold = true;
        // The caption takes the top 28 units and the value the bottom 44, which together fill the
        // row's height of 72.
        caption->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {r.x, 0}, {230, 28});
        Text* value =
            UiFactory::CreateText(r.name, row->gameObject(), "0", 34, Color::White(), TextAnchor::MiddleLeft);
        value->bold = true;
        value->rectTransform()->Set({0, 0}, {0, 0}, {0, 0}, {r.x, 0}, {230, 44});
        // The component gets both the storage key and the text to fill, so the "0" above is only
        // the starting value.
        auto* load = value->gameObject()->AddComponent<LoadText>();
        load->_textKey = std::string(r.key);
        load->_text = value;
    }
}

// Lays out the car's name, three bars and one bottom line that is shared by the two prices and the
// records. The component on the panel receives each text and slider, and its three selection
// events decide which price is visible.
void BuildStats(GameObject* ui) {
    Image* panel = UiFactory::CreatePanel("Stats", ui, {0, 0.5f}, {40, 10}, {520, 420}, GarageUi::kBar, 28);
    GameObject* p = panel->gameObject();
    auto* stats = p->AddComponent<CarStatsDisplay>();
    Text* name = UiFactory::CreateText("CarName", p, "", 44, Color::White(), TextAnchor::UpperLeft);
    name->bold = true;
    name->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {30, -24}, {470, 60});
    stats->_name = name;
    // The bars sit 85 units apart, and each returned slider is stored so the component can move
    // it. A new bar needs both a free step and a field.
    stats->_speedSlider = GarageUi::StatBar(p, "Speed", "SPEED", {30, -100}, 460, RS::kOrange);
    stats->_handlingSlider = GarageUi::StatBar(p, "Handling", "HANDLING", {30, -185}, 460, RS::kBlue);
    stats->_offroadSlider = GarageUi::StatBar(p, "Offroad", "OFF-ROAD", {30, -270}, 460, RS::kGreen);
    Text* cost = UiFactory::CreateText("Cost", p, "", 42, GarageUi::kCash, TextAnchor::MiddleLeft);
    cost->bold = true;
    cost->rectTransform()->Set({0, 0}, {0, 0}, {0, 0}, {30, 20}, {470, 60});
    Text* vip = UiFactory::CreateText("VipCost", p, "", 42, GarageUi::kCoin, TextAnchor::MiddleLeft);
    vip->bold = true;
    // The same rectangle as the cash price, so the two must not be shown together.
    vip->rectTransform()->Set({0, 0}, {0, 0}, {0, 0}, {30, 20}, {470, 60});
    stats->_cost = cost;
    stats->_vipCost = vip;
    BuildRecords(p);
    // Sets both prices at once, so no event can leave the other one showing. The pointers are
    // captured by value because the lambda outlives this function.
    auto show = [cost, vip](bool c, bool v) {
        cost->gameObject()->SetActive(c);
        vip->gameObject()->SetActive(v);
    };
    // An owned car hides both prices, which frees the line for the records; the next two handlers
    // show exactly one price each.
    stats->_selectedUnlockedCar.AddAuthored(p, [show] { show(false, false); });
    stats->_selectedLockedCar.AddAuthored(p, [show] { show(true, false); });
    stats->_selectedVIPCar.AddAuthored(p, [show] { show(false, true); });
}

// A banner near the top of the screen with a badge and a price. One text serves both currencies,
// and only its colour tells them apart.
void BuildLock(GameObject* ui) {
    Image* panel = UiFactory::CreatePanel("Lock", ui, {0.5f, 1}, {0, -150}, {520, 130},
                                          Color(0.05f, 0.06f, 0.1f, 0.88f), 30);
    GameObject* p = panel->gameObject();
    // Added before Lock, so the group is already on the object when that component is attached.
    p->AddComponent<CanvasGroup>();
    auto* lock = p->AddComponent<Lock>();
    Image* badge = UiFactory::CreatePanel("Badge", p, {0, 0.5f}, {18, 0}, {94, 94}, RS::kRed, 47);
    Text* glyph = UiFactory::CreateText("Glyph", badge->gameObject(), "LOCK", 24, Color::White());
    glyph->bold = true;
    Text* cost = UiFactory::CreateText("Cost", p, "", 50, GarageUi::kCash, TextAnchor::MiddleCenter);
    cost->bold = true;
    // Keeps the centred price clear of the badge on the left.
    cost->rectTransform()->SetOffsetMin({120, 0});
    lock->_cost = cost;
    // The colour handlers must stay a pair: without the second, the price would keep the coin
    // colour after a return to a car sold for cash.
    lock->_changedToVip.AddAuthored(p, [cost] { cost->color = GarageUi::kCoin; });
    lock->_changedToDollars.AddAuthored(p, [cost] { cost->color = GarageUi::kCash; });
}

// Shown with the main menu: hidden while the type-of-race window is up, like the bottom bar.
class MainMenuOnly : public ComponentT<MainMenuOnly, UI::PopUp> {
public:
    // Cancelling the type-of-race window brings the object back and opening that window hides it.
    // Each id goes into a fixed place in the array.
    void Start() override {
        _subs[0] = MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] { EnablePopUp(); });
        _subs[1] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] { DisablePopUp(); });
    }
    // The events are static and outlive this object, while the handlers hold its pointer, so both
    // have to be removed here. The indexes must match those in Start, or an id would be given to
    // the wrong event.
    void OnDestroy() override {
        MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[0]);
        MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[1]);
    }

private:
    SubscriptionId _subs[2] = {};
};

// The car list above TUNE and PLAY: one chip per roster car in its paint, numbered, dimmed
// with a lock while not owned; the gold ring marks the car a level will spawn. A tap shows
// that car, owned or not, as the arrows do.
void BuildCarList(GameObject* ui, CarSelection* selection) {
    const float chip = 84, gap = 8;
    // Kept as a float for the width sum below. Five cars give 5 * 84 + 4 * 8 = 452.
    const auto n = static_cast<float>(selection->_cars.size());
    RectTransform* row = UiFactory::CreateElement("CarList", ui, {1, 0}, {0, 0}, {0, 0});
    // Pinned to the bottom right corner, so a longer roster grows to the left. The height of 200
    // is the top edge of the PLAY button, which starts at 50 and is 150 tall.
    row->Set({1, 0}, {1, 0}, {1, 0}, {-50, 200}, {n * chip + (n - 1) * gap, chip});
    row->gameObject()->AddComponent<MainMenuOnly>();
    for (const Car& car : selection->_cars) {
        // The car's own index sets the chip's place, its number and the car it selects. The row
        // therefore expects indexes running from 0 without gaps or repeats.
        const int index = car.Index;
        Image* ring = UiFactory::CreatePanel("Car" + std::to_string(index), row->gameObject(), {0, 0.5f},
                                             {index * (chip + gap), 0}, {chip, chip}, GarageUi::kBar, 22);
        // With the pivot on the left, the x above is the chip's left edge: index 2 begins at 2 *
        // 92 = 184.
        ring->rectTransform()->SetPivot({0, 0.5f});
        GameObject* rg = ring->gameObject();
        const Color paint = car.setup.paint;
        // Cars not owned show their paint at 30 percent brightness, still fully opaque.
        const Color dim(paint.r * 0.3f, paint.g * 0.3f, paint.b * 0.3f, 1);
        Image* face =
            UiFactory::CreatePanel("Face", rg, {0.5f, 0.5f}, {0, 0}, {chip - 16, chip - 16}, dim, 16);
        // The face lies over the ring, so it lets taps through to the ring, which belongs to the
        // button. Being 16 smaller, it leaves 8 units of the ring visible on each side.
        face->raycastTarget = false;
        // Weighs the channels by how bright they look to the eye. Pure yellow gives 0.89 and gets
        // a dark number; pure red gives 0.3 and gets a white one.
        const bool light = 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b > 0.6f;
        Text* number = UiFactory::CreateText("Number", rg, std::to_string(index + 1), 36,
                                             light ? Color(0.06f, 0.07f, 0.1f, 1) : Color::White());
        number->bold = true;
        Text* lock =
            UiFactory::CreateText("Lock", rg, "LOCKED", 15, GarageUi::kCoin, TextAnchor::LowerCenter);
        lock->bold = true;
        lock->rectTransform()->SetOffsetMin({0, 6});
        auto* item = rg->AddComponent<CarItem>();
        item->_carIndex = index;
        // Both unlock events share this look: full paint, a readable number and no lock. It uses
        // captured copies because the loop's car reference is not meant to be kept.
        auto owned = [face, number, lock, paint, light] {
            face->color = paint;
            number->color = light ? Color(0.06f, 0.07f, 0.1f, 1) : Color::White();
            lock->gameObject()->SetActive(false);
        };
        // The chip starts out looking not owned, and only an unlock event changes that.
        number->color = Color(1, 1, 1, 0.55f);
        item->_carSilentUnlocked.AddAuthored(rg, owned);
        item->_carUnlocked.AddAuthored(rg, owned);
        item->_select.AddAuthored(rg, [ring] { ring->color = GarageUi::kCoin; });
        item->_deselect.AddAuthored(rg, [ring] { ring->color = GarageUi::kBar; });
        Button* b = rg->AddComponent<Button>();
        b->targetGraphic = ring;
        // The chip's own handler runs first and the selection changes second. The index is
        // captured by value, so each chip keeps its own car.
        b->onClick.AddAuthored(rg, [item, selection, index] {
            item->OnClick();
            selection->ChangeCarIndexTo(index);
        });
    }
    // Attached last, when all the chips are already children of the row.
    row->gameObject()->AddComponent<CarItems>();
}

}  // namespace

// Builds the scene in dependency order and collects in the view the objects that later builders
// need, such as the canvas, camera, selection and bottom bar. The roster must be loaded before the
// car list, and the canvas children are created from back to front.
MainView BuildMainView() {
    MainView v;
    // The wallet comes first, ahead of the header counters and the purchase buttons.
    GameObject::Create("Wallet")->AddComponent<Currency>();
    GameObject* carsParent = nullptr;
    BuildStage(carsParent);
    v.camera = BuildCamera();

    GameObject* selectionGo = GameObject::Create("CarSelection");
    auto* analytics = selectionGo->AddComponent<Analytics::CarSelectionAnalytics>();
    v.selection = selectionGo->AddComponent<CarSelection>();
    v.selection->_carsTransform = carsParent;
    // Must be filled before BuildCarList, which makes one chip for each entry and reads the paint
    // from it.
    v.selection->_cars = CarCatalog::LoadDefault();
    v.selection->_carSelectionAnalytics = analytics;

    Canvas* canvas = SceneKit::AddCanvas("GarageCanvas");
    GameObject* ui = canvas->gameObject();
    v.canvas = ui;
    // The backdrop under every menu: a drag here orbits, a flick changes the car.
    Image* orbitArea =
        UiFactory::CreatePanel("OrbitArea", ui, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0), 0);
    orbitArea->rectTransform()->Stretch();
    // Transparent, but still catches drags. It is the canvas's first child, so every control made
    // after it lies above and gets its taps first.
    orbitArea->raycastTarget = true;
    v.orbit = orbitArea->gameObject()->AddComponent<OrbitCamera>();
    v.orbit->_camera = v.camera;
    CarSelection* selection = v.selection;
    // A positive direction goes right, and anything else, zero included, goes left.
    v.orbit->onSwipe = [selection](int dir) { dir > 0 ? selection->SelectRight() : selection->SelectLeft(); };

    BuildHeader(ui);
    BuildStats(ui);
    BuildLock(ui);
    BuildCarList(ui, selection);
    v.left = GarageUi::RoundButton(ui, "SelectLeft", "<", {0, 0.5f}, {600, -40}, 120,
                                   Color(0.1f, 0.12f, 0.18f, 0.9f));
    v.left->onClick.AddAuthored(selection, [selection] { selection->SelectLeft(); });
    v.right = GarageUi::RoundButton(ui, "SelectRight", ">", {1, 0.5f}, {-60, -40}, 120,
                                    Color(0.1f, 0.12f, 0.18f, 0.9f));
    v.right->onClick.AddAuthored(selection, [selection] { selection->SelectRight(); });

    // Play / buy / watch: one button, three modes.
    Button* play = RS::BigButton("PlayButton", ui, "PLAY", {0, 0}, {440, 150}, RS::kOrange);
    // Overrides the placement given at creation and pins the button to the bottom right corner.
    GarageUi::RectOf(play)->Set({1, 0}, {1, 0}, {1, 0}, {-50, 50}, {440, 150});
    GameObject* pg = play->gameObject();
    // The purchase, the advert and the play parts all live on this one object. PlayButton raises
    // an event for the mode it is in, and the handlers below pass it to the right part.
    auto* buy = pg->AddComponent<BuyCarButton>();
    buy->_carSelection = selection;
    auto* id = pg->AddComponent<UI::UniqueId>();
    // Differs from the id used in the not-enough-money window, so the two video gates in this
    // scene stay distinct.
    id->Id = "GarageCarAd";
    auto* gate = pg->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "Garage";
    auto* adCar = pg->AddComponent<CarAdConstraint>();
    adCar->_carSelection = selection;
    Text* playText = pg->transform.Find("Text")->gameObject()->GetComponent<Text>();
    // The advert part and PlayButton are given the same text, so both write to the one caption. A
    // change to either must allow for the other.
    adCar->_constraint = playText;
    v.play = pg->AddComponent<PlayButton>();
    v.play->_text = playText;
    // The button must have children named "Text" and "Face"; its own image serves as the edge.
    v.play->_image = pg->transform.Find("Face")->gameObject()->GetComponent<Image>();
    v.play->_edge = pg->GetComponent<Image>();
    // Price and currency are read at the moment of the tap, so they belong to the car shown then.
    // The answer comes back through the callback, and ConfirmationResult handles both yes and no.
    v.play->_unlockCar.AddAuthored(pg, [buy] {
        MenuUIEvents::SendPurchaseConfirmation(buy->GetPrice(), buy->Vip(),
                                               [buy](bool ok) { buy->ConfirmationResult(ok); });
    });
    v.play->_watchAd.AddAuthored(pg, [adCar] { adCar->WatchAd(); });
    v.buy = buy;

    // Tuning: greyed on a car the player does not own.
    v.tuning = RS::BigButton("TuningButton", ui, "TUNE", {0, 0}, {300, 120}, RS::kBlue);
    // The right edge at -520 leaves 30 units to PLAY, whose left edge is at -50 - 440 = -490.
    GarageUi::RectOf(v.tuning)->Set({1, 0}, {1, 0}, {1, 0}, {-520, 62}, {300, 120});
    v.tuning->gameObject()->AddComponent<TuningButton>();

    // The bottom bar: slots for windows that come later stay hidden until wired.
    Image* bar = UiFactory::CreatePanel("Downbar", ui, {0, 0}, {40, 50}, {760, 120}, Color(0, 0, 0, 0), 0);
    v.downbar = bar->gameObject()->AddComponent<Downbar>();
    float x = 0;
    // These names are also the keys given to ShowSlot and SetReady, as with "DailyReward" and
    // "Spin" in BuildRewards. Renaming one here breaks that link.
    for (const char* slot : {"Shop", "DailyReward", "Spin", "FreeReward", "Rate", "Link"}) {
        Button* b = RS::BigButton(slot, bar->gameObject(), slot, {0, 0}, {120, 110}, RS::kGrey);
        GarageUi::RectOf(b)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {120, 110});
        b->gameObject()->SetActive(false);
        // 120 for the slot and 8 for the gap. The sixth ends at 5 * 128 + 120 = 760, the full
        // width of the bar, so a seventh would need a wider one.
        x += 128;
    }

    // Confirm purchase.
    GameObject* confirm = GarageUi::Modal(ui, "ConfirmPurchase", "BUY THIS CAR?", {760, 460});
    GameObject* cbody = GarageUi::ModalBody(confirm);
    auto* confirmPop = confirm->AddComponent<ConfirmPurchasePopUp>();
    confirmPop->_text = RS::Label("Price", cbody, "", 52, {0, 30}, {680, 90}, GarageUi::kCash);
    Button* yes = RS::BigButton("Confirm", cbody, "BUY", {170, -140}, {300, 120}, RS::kGreen);
    // The answer is stored on the pop-up first, because the static call after it takes no argument
    // and cannot carry it.
    yes->onClick.AddAuthored(confirmPop, [confirmPop] {
        confirmPop->SetConfirmation(true);
        ConfirmPurchasePopUp::ConfirmPurchase();
    });
    Button* no = RS::BigButton("Cancel", cbody, "CANCEL", {-170, -140}, {300, 120}, RS::kGrey);
    // Refusing also stores an answer before hiding, so a yes from an earlier purchase is not left
    // behind.
    no->onClick.AddAuthored(confirmPop, [confirmPop] {
        confirmPop->SetConfirmation(false);
        ConfirmPurchasePopUp::HidePopUp();
    });

    // Not enough money: cancel, or a rewarded video that grants the car.
    GameObject* broke = GarageUi::Modal(ui, "NotEnoughMoney", "NOT ENOUGH MONEY", {820, 500});
    GameObject* bbody = GarageUi::ModalBody(broke);
    auto* brokePop = broke->AddComponent<NotEnoughMoneyPopup>();
    // Kept in the view so that later builders can reach this pop-up.
    v.broke = brokePop;
    RS::Label("Message", bbody, "Drive levels to earn more,\nor watch a video to get this car now.", 36,
              {0, 30}, {740, 130}, RS::kMuted, false);
    Button* cancel = RS::BigButton("Cancel", bbody, "CANCEL", {-190, -150}, {320, 120}, RS::kGrey);
    cancel->onClick.AddAuthored(brokePop, [] {
        NotEnoughMoneyPopup::SendEventBack();
        NotEnoughMoneyPopup::HidePopUp();
    });
    Button* watch = RS::BigButton("WatchAd", bbody, "WATCH AD", {190, -150}, {320, 120}, RS::kGreen);
    GameObject* wg = watch->gameObject();
    wg->AddComponent<UI::UniqueId>()->Id = "GarageMoneyAd";
    auto* moneyGate = wg->AddComponent<Ads::RewardedConstraint>();
    moneyGate->_rememberResult = false;
    moneyGate->_screenName = "Garage";
    // The reward is tied to the finished video. Closing the window or cancelling does not reach
    // it.
    moneyGate->AdFinished.Subscribe([brokePop] { brokePop->ActivateReward(); });
    // The window is hidden right after the video is requested, without waiting for it. The reward
    // arrives separately through AdFinished.
    watch->onClick.AddAuthored(moneyGate, [moneyGate] {
        moneyGate->WatchAd();
        NotEnoughMoneyPopup::HidePopUp();
    });
    // A failed purchase leads here. The caller is set before the event goes out, so the pop-up
    // already knows which buy button it serves when it is asked to appear.
    buy->_purchaseFailed.AddAuthored(brokePop, [brokePop, buy] {
        brokePop->SetCaller(buy);
        MenuUIEvents::SendNotEnoughMoney();
    });
    return v;
}

}  // namespace TarnGame::GarageScene

namespace {
// The main view has to be built before the three calls after it, since each of them takes the view
// it returns. Keep the flow setup first and the view second when adding another builder.
void BuildGarage(TarnEngine::SceneBuild&) {
    TarnGame::SceneKit::AddFlow();
    TarnGame::GarageScene::MainView view = TarnGame::GarageScene::BuildMainView();
    TarnGame::GarageScene::BuildWindows(view);
    TarnGame::GarageScene::BuildShopAndRating(view);
    TarnGame::GarageScene::BuildOffer(view);
}
}  // namespace

// Registers the builder under the scene name "Garage", the name by which the scene is found.
TARN_SCENE("Garage", BuildGarage);
