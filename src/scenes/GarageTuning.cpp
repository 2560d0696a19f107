// The customization view of the garage: category buttons, and one window per category
// (paint, glass, neon, rims, stance, upgrades) with its preview, price and BUY.
#include <memory>
#include <string>
#include <vector>

#include "analytics/CarSelectionAnalytics.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/ColorBox.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/menu/PlayButton.h"
#include "garage/menu/PurchasePopUps.h"
#include "garage/menu/TuningWindow.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageUi.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
namespace RS = Game::ResultStyle;

namespace {

// Canvas units. The windows sit right of the car, below the top bar, and fit a phone's shorter
// canvas (about 770 units tall) whole: one column of captions, one of controls.
constexpr Vec2 kWindowSize{800, 560};
constexpr Vec2 kWindowOffset{-40, -75};  // from the right edge's middle, under the 150-unit top bar
// Heights are measured from the body's centre, whose half height is 280. The 96-unit buttons at
// -225 reach down to -273, so they just fit above the lower edge.
constexpr float kTitleY = 222, kButtonsY = -225, kButtonH = 96;
// A 200-unit caption spans -370 to -170 and a control spans -135 to 305, which leaves 35 units
// between the columns.
constexpr float kCaptionX = -270, kControlX = 85, kControlW = 440;
// The box covers 80 down to -60, under the hue strip at 140. The lower line holds the extra
// control of the glass and neon windows.
constexpr float kHueY = 140, kBoxY = 10, kBoxH = 140, kLowerY = -125;

// The customization view: a column of categories; opening one hides the column.
struct View {
    GameObject* root = nullptr;
    GameObject* column = nullptr;
    // Filled in building order: Paint, Glass, Neon, Rims, Stance, Upgrades. BuildTuning pairs
    // these with its category buttons by index.
    std::vector<GameObject*> windows;
    std::vector<Ref<GameObject>> mainView;  // hidden while customizing
};

// Showing the column also moves the camera to the general customizing view. Hiding it sends no
// move, because the category being opened sends its own.
void ShowColumn(View& v, bool on) {
    v.column->SetActive(on);
    if (on) MenuUIEvents::SendCameraMove(CamerasEnum::Customize);
}

// Hides the whole set, open or not, so callers needn't keep track of which window is showing.
void CloseWindows(View& v) {
    for (GameObject* w : v.windows) w->SetActive(false);
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, const Vec2& pos,
              float width, float size = 32) {
    return RS::Label(name, parent, text, size, pos, {width, 50}, RS::kMuted, true);
}

SpritePtr HueStrip() {
    // Made on the first call and shared by the three colour windows. Hue runs from 0 to 1 across
    // the 256 columns at full saturation and value; the rows are alike, so 4 are enough.
    static SpritePtr s = Sprite::Generate(256, 4, [](float u, float) { return Color::HSVToRGB(u, 1, 1); });
    return s;
}

// Window frame: panel at the right, title, price, BUY and BACK. Returns the body.
GameObject* Frame(View& v, MainView& mv, const std::string& name, const std::string& title,
                  TuningWindow*& window, int price, TuningPart part, CamerasEnum camera,
                  NotEnoughMoneyPopup* broke) {
    Image* rim = RS::WindowPanel(name, v.root, kWindowSize);
    // Anchor and pivot are both the right edge's middle, so the window keeps its distance of 40
    // from that edge whatever the canvas width. The rim is 12 units larger than the window size
    // both ways.
    rim->rectTransform()->Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kWindowOffset, kWindowSize + Vec2(12, 12));
    GameObject* go = rim->gameObject();
    GameObject* body = go->transform.Find("Body")->gameObject();
    // Left of centre: RESET takes the title row's right end.
    RS::Label("Title", body, title, 52, {-60, kTitleY}, {500, 70}, RS::kGold);
    // Sets the caller's pointer, which is what the caller passes on to the picker and the reset
    // button after this returns.
    window = go->AddComponent<TuningWindow>();
    window->_part = part;
    window->_price = price;
    window->_camera = camera;
    window->_carSelection = mv.selection;
    auto* buy = go->AddComponent<BuyCustomization>();
    buy->_window = window;
    // The parameter is a reference to a local variable of BuildTuning, so the click handler
    // captures this copy of the pointer and not the reference, which would dangle once building is
    // over.
    TuningWindow* w = window;
    // A plain pointer to the shared View. It stays valid because the handlers in BuildTuning and
    // the Hider component hold the View alive.
    View* view = &v;
    // Used by a successful purchase and by BACK alike: both return to the category column, and
    // ShowColumn moves the camera back with it.
    auto close = [view] {
        CloseWindows(*view);
        ShowColumn(*view, true);
    };
    buy->_purchaseSuccessful.AddAuthored(go, close);
    // The caller is set before the event is sent, so the pop-up already knows which purchase it
    // stands for when the event arrives.
    buy->_purchaseFailed.AddAuthored(go, [broke, buy] {
        broke->SetCaller(buy);
        MenuUIEvents::SendNotEnoughMoney();
    });
    // The same price that is stored in the window; 2500 reads "BUY $2,500". The label is written
    // once, so changing _price later wouldn't update it.
    Button* pay = RS::BigButton("Buy", body, Format("BUY ${0:N0}", price), {190, kButtonsY}, {340, kButtonH},
                                RS::kGreen);
    pay->onClick.AddAuthored(go, [w] { w->Purchase(); });
    Button* back = RS::BigButton("Back", body, "BACK", {-210, kButtonsY}, {260, kButtonH}, RS::kGrey);
    back->onClick.AddAuthored(go, close);
    // The position in this list is what ties the window to its category button, so the order of
    // the Frame calls matters.
    v.windows.push_back(go);
    return body;
}

// Hue strip + saturation/value box for a colour window.
void ColourPicker(GameObject* body, TuningWindow* w) {
    Caption(body, "HueCaption", "COLOUR", {kCaptionX, kHueY}, 200);
    // The track gets a transparent colour here because the next two lines turn it into the hue
    // strip. White then leaves the strip's own colours untinted.
    Slider* hue = GarageUi::DragSlider(body, "Hue", {kControlX, kHueY}, kControlW, Color(1, 1, 1, 0));
    hue->gameObject()->GetComponent<Image>()->sprite = HueStrip();
    hue->gameObject()->GetComponent<Image>()->color = Color::White();
    Image* boxImg = UiFactory::CreatePanel("SVBox", body, {0.5f, 0.5f}, {kControlX, kBoxY},
                                           {kControlW, kBoxH}, Color::White(), 0);
    boxImg->raycastTarget = true;
    auto* cbox = boxImg->gameObject()->AddComponent<ColorBox>();
    cbox->_image = boxImg;
    auto* box = boxImg->gameObject()->AddComponent<BoxSlider>();
    Image* handle =
        UiFactory::CreatePanel("Handle", boxImg->gameObject(), {1, 1}, {0, 0}, {36, 36}, Color::White(), 18);
    // A press on the handle falls through to the box underneath, so dragging can start from the
    // handle as well.
    handle->raycastTarget = false;
    // Places the handle by its middle, so the centre of the 36-unit circle marks the chosen shade.
    handle->rectTransform()->SetPivot({0.5f, 0.5f});
    box->_handle = handle->rectTransform();
    Caption(body, "ShadeCaption", "SHADE", {kCaptionX, kBoxY}, 200);
    // One hue change feeds two places: the box, which must show shades of the new hue, and the
    // window, which edits the car's look.
    hue->onValueChanged.AddListener([w, cbox](float h) {
        cbox->SetHue(h);
        w->SetHue(h);
    });
    box->onValueChanged = [w](float s, float v) { w->SetSaturationValue(s, v); };
    // Copies the earlier handler before replacing it, so several controls can follow one window.
    // For glass the tint handler calls this one, which finds no earlier handler and goes on.
    auto previous = w->onEdited;
    w->onEdited = [previous, w, hue, cbox, box](const CarLookData& look) {
        if (previous) previous(look);
        // Picks the colour this window edits: the window colour for Glass, the neon colour for
        // Neon, and the body colour otherwise, which here means Paint.
        const Hsv& c = w->_part == TuningPart::Glass  ? look.window
                       : w->_part == TuningPart::Neon ? look.neon
                                                      : look.body;
        // The controls are moved without notifying. A normal set would run the listeners above and
        // edit the look again from inside its own update.
        hue->SetValueWithoutNotify(c.h);
        cbox->SetHue(c.h);
        box->SetValueWithoutNotify(c.s, c.v);
    };
}

void ResetButton(GameObject* body, TuningWindow* w) {
    // Centred at x 300 and 160 wide, so it spans 220 to 380. The title set by Frame ends at 190,
    // which keeps the two apart.
    Button* reset =
        RS::BigButton("Reset", body, "RESET", {kWindowSize.x / 2 - 100, kTitleY}, {160, 64}, RS::kBlue);
    reset->onClick.AddAuthored(w, [w] { w->ResetPart(); });
}

// Doesn't go through Frame, because there is no single price or BUY here: the three rows have a
// button and a price of their own. BACK works as in the other windows.
void BuildUpgrades(View& v, MainView& mv) {
    Image* rim = RS::WindowPanel("Upgrades", v.root, kWindowSize);
    rim->rectTransform()->Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kWindowOffset, kWindowSize + Vec2(12, 12));
    GameObject* go = rim->gameObject();
    GameObject* body = go->transform.Find("Body")->gameObject();
    RS::Label("Title", body, "UPGRADES", 52, {0, kTitleY}, {kWindowSize.x - 40, 70}, RS::kGold);
    struct Row {
        const char* key;
        const char* caption;
    };
    float y = 130;  // rows of 115 units: name and level, nine pips, the price button
    for (Row r : {Row{"Engine", "ENGINE"}, Row{"Speed", "SPEED"}, Row{"Brake", "BRAKES"}}) {
        GameObject* row =
            UiFactory::CreateElement(r.key, body, {0.5f, 0.5f}, {0, y}, {760, 110})->gameObject();
        RS::Label("Name", row, r.caption, 36, {-270, 22}, {220, 50}, Color::White());
        Text* level = RS::Label("Level", row, "", 30, {-270, -24}, {220, 44}, RS::kMuted);
        std::vector<Image*> pips;
        // Pips are 20 wide and 26 apart, from x -120 to 88, between the name on the left and the
        // button that starts at 145.
        for (int i = 0; i < 9; ++i)
            pips.push_back(UiFactory::CreatePanel("Pip" + std::to_string(i), row, {0.5f, 0.5f},
                                                  {-120 + i * 26.0f, 0}, {20, 44}, RS::kStarSlot, 6));
        Button* b = RS::BigButton("Upgrade", row, "", {255, 0}, {220, kButtonH}, RS::kGreen);
        auto* up = b->gameObject()->AddComponent<UpgradeButton>();
        up->_saveKey = r.key;
        up->_carSelection = mv.selection;
        up->_level = level;
        // The button's own label serves as the price text, which is why the button is created with
        // an empty one.
        up->_price = b->gameObject()->transform.Find("Text")->gameObject()->GetComponent<Text>();
        // The list of pips is copied into the handler, since the local one ends with this row.
        // Level 3 turns the first three gold; level 0 lights none, and a level of 9 or more lights
        // the full row.
        up->onLevelShown = [pips](int lv) {
            for (size_t i = 0; i < pips.size(); ++i)
                pips[i]->color = static_cast<int>(i) < lv ? RS::kGold : RS::kStarSlot;
        };
        b->onClick.AddAuthored(up, [up] { up->Click(); });
        // The rows sit at 130, 15 and -100. The last one ends at -155, clear of BACK, whose top is
        // at -177.
        y -= 115;
    }
    View* view = &v;
    Button* back = RS::BigButton("Back", body, "BACK", {0, kButtonsY}, {300, kButtonH}, RS::kGrey);
    back->onClick.AddAuthored(go, [view] {
        CloseWindows(*view);
        ShowColumn(*view, true);
    });
    // The upgrade window moves the camera itself (it has no colour to preview).
    v.windows.push_back(go);
}

}  // namespace

void BuildTuning(MainView& mv, NotEnoughMoneyPopup* broke) {
    // The state shared by the view's handlers. It lives on the heap because the buttons use it
    // long after this function has returned, and the View pointers kept by Frame and BuildUpgrades
    // depend on it not moving.
    auto view = std::make_shared<View>();
    View& v = *view;
    RectTransform* root = UiFactory::CreateElement("Customize", mv.canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->Stretch();
    v.root = root->gameObject();
    Image* top = UiFactory::CreatePanel("TopBar", v.root, {0.5f, 1}, {0, 0}, {0, 150},
                                        Color(0.03f, 0.04f, 0.09f, 0.85f), 0);
    // Anchored to both top corners, so the bar spans the canvas at any width and stays 150 units
    // tall.
    top->rectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    Text* title = UiFactory::CreateText("Title", top->gameObject(), "GARAGE", 64, RS::kGold);
    title->bold = true;
    // Six 80-unit buttons under the top bar: 580 units, whole on a phone's canvas too.
    Image* column =
        UiFactory::CreatePanel("Categories", v.root, {0, 1}, {40, -170}, {380, 580}, GarageUi::kBar, 28);
    // Placed by its top left corner: 40 units in from the left, and 20 below the 150-unit top bar.
    column->rectTransform()->SetPivot({0, 1});
    v.column = column->gameObject();

    TuningWindow* paint = nullptr;
    GameObject* body =
        Frame(v, mv, "Paint", "PAINT", paint, 500, TuningPart::Paint, CamerasEnum::Paint, broke);
    ColourPicker(body, paint);
    ResetButton(body, paint);

    TuningWindow* glass = nullptr;
    body = Frame(v, mv, "Glass", "WINDOW TINT", glass, 300, TuningPart::Glass, CamerasEnum::Glass, broke);
    ColourPicker(body, glass);
    ResetButton(body, glass);
    Caption(body, "TintCaption", "DARKNESS", {kCaptionX, kLowerY}, 200);
    Slider* tint = GarageUi::DragSlider(body, "Tint", {kControlX, kLowerY}, kControlW, RS::kBlue);
    // The lowest setting is 0.05, so the slider can't bring the darkness down to zero.
    tint->SetRange(0.05f, 1);
    tint->onValueChanged.AddListener([glass](float x) { glass->SetGlass(x); });
    {
        auto previous = glass->onEdited;
        // Runs the colour picker's update first, then moves the tint slider, again without
        // notifying so that the refresh doesn't count as an edit.
        glass->onEdited = [previous, tint](const CarLookData& l) {
            if (previous) previous(l);
            tint->SetValueWithoutNotify(l.glass);
        };
    }

    TuningWindow* neon = nullptr;
    body = Frame(v, mv, "Neon", "NEON", neon, 800, TuningPart::Neon, CamerasEnum::Neon, broke);
    ColourPicker(body, neon);
    ResetButton(body, neon);
    // The x works out at -25, which puts the 220-wide button's left edge at -135, in line with the
    // left end of the sliders.
    Button* onOff = RS::BigButton("Switch", body, "OFF", {kControlX - kControlW / 2 + 110, kLowerY},
                                  {220, 76}, RS::kGrey);
    Caption(body, "SwitchCaption", "LIGHTS", {kCaptionX, kLowerY}, 200);
    Text* onOffText = onOff->gameObject()->transform.Find("Text")->gameObject()->GetComponent<Text>();
    Image* onOffFace = onOff->gameObject()->transform.Find("Face")->gameObject()->GetComponent<Image>();
    // Flips the value held in the current edit, not what the label says. The label and its colour
    // follow through onEdited below.
    onOff->onClick.AddAuthored(neon, [neon] { neon->SetNeonOn(!neon->Edit().neonOn); });
    {
        auto previous = neon->onEdited;
        neon->onEdited = [previous, onOffText, onOffFace](const CarLookData& l) {
            if (previous) previous(l);
            onOffText->text = l.neonOn ? "ON" : "OFF";
            onOffFace->color = l.neonOn ? RS::kGreen : RS::kGrey;
        };
    }

    TuningWindow* rims = nullptr;
    body = Frame(v, mv, "Rims", "RIMS", rims, 600, TuningPart::Rims, CamerasEnum::Wheels, broke);
    ResetButton(body, rims);
    Button* prev = GarageUi::RoundButton(body, "Previous", "<", {0.5f, 0.5f}, {-220, 40}, 120, RS::kBlue);
    Button* next = GarageUi::RoundButton(body, "Next", ">", {0.5f, 0.5f}, {220, 40}, 120, RS::kBlue);
    Image* swatch =
        UiFactory::CreatePanel("Swatch", body, {0.5f, 0.5f}, {0, 70}, {150, 150}, Color::White(), 75);
    // The text is a starting value, replaced by RimCaption when onEdited runs.
    rims->_rimText = RS::Label("Count", body, "1/15", 48, {0, -60}, {300, 70}, Color::White());
    prev->onClick.AddAuthored(rims, [rims] { rims->PreviousRim(); });
    next->onClick.AddAuthored(rims, [rims] { rims->NextRim(); });
    // Assigned without chaining, because this window has no colour picker and so no earlier
    // handler to keep. The stance window does the same.
    rims->onEdited = [rims, swatch](const CarLookData& l) {
        swatch->color = CarLookData::RimColor(l.wheel);
        if (Text* t = rims->_rimText.Get()) t->text = rims->RimCaption();
    };

    TuningWindow* stance = nullptr;
    body = Frame(v, mv, "Stance", "STANCE", stance, 2500, TuningPart::Stance, CamerasEnum::Rings, broke);
    // Set for this window alone among those built here.
    stance->_confirm = true;
    ResetButton(body, stance);
    Caption(body, "HeightCaption", "HEIGHT", {kCaptionX, 120}, 200);
    Slider* height = GarageUi::DragSlider(body, "Height", {kControlX, 120}, kControlW, RS::kOrange);
    // The range is the same on both sides of zero, so the middle of the slider is an unchanged
    // height.
    height->SetRange(-CarLookData::MaxCollapse, CarLookData::MaxCollapse);
    Text* heightValue = RS::Label("HeightValue", body, "", 30, {kControlX, 70}, {300, 44}, RS::kMuted, false);
    Caption(body, "CamberCaption", "CAMBER", {kCaptionX, -10}, 200);
    Slider* camber = GarageUi::DragSlider(body, "Camber", {kControlX, -10}, kControlW, RS::kOrange);
    Text* camberValue =
        RS::Label("CamberValue", body, "", 30, {kControlX, -60}, {300, 44}, RS::kMuted, false);
    height->onValueChanged.AddListener([stance](float x) { stance->SetCollapse(x); });
    camber->onValueChanged.AddListener([stance](float x) { stance->SetCamber(x); });
    stance->onEdited = [height, camber, heightValue, camberValue](const CarLookData& l) {
        height->SetValueWithoutNotify(l.collapse);
        camber->SetValueWithoutNotify(l.camber);
        // A collapse of 0.05 reads "5 cm" and -0.034 reads "-3 cm", rounded to the nearest whole
        // number.
        heightValue->text = Format("{0} cm", static_cast<int>(std::lround(l.collapse * 100)));
        // The camber value is scaled by 30 for display, so 0.5 reads "15 deg".
        camberValue->text = Format("{0} deg", static_cast<int>(std::lround(l.camber * 30)));
    };

    // Has to come after the five Frame calls, because "Upgrades" is the sixth category and takes
    // the sixth window.
    BuildUpgrades(v, mv);

    // The category column.
    struct Category {
        const char* name;
        const char* label;
        CamerasEnum camera;
    };
    // Must keep the order in which the windows were built, since the loop below takes window i for
    // category i. A category added here needs its window at the same place in the list.
    const Category categories[] = {
        {"Paint", "PAINT", CamerasEnum::Paint},   {"Glass", "TINT", CamerasEnum::Glass},
        {"Neon", "NEON", CamerasEnum::Neon},      {"Rims", "RIMS", CamerasEnum::Wheels},
        {"Stance", "STANCE", CamerasEnum::Rings}, {"Upgrades", "UPGRADES", CamerasEnum::Upgrade}};
    // Six buttons 92 apart run from 230 down to -230. At 80 tall they leave gaps of 12 and fit
    // within the column's 580 units with 20 to spare in total above 270 and below -270, counted as
    // 20 at each end.
    float y = 230;
    for (size_t i = 0; i < std::size(categories); ++i) {
        const Category c = categories[i];
        GameObject* w = v.windows[i];
        Button* b = RS::BigButton(c.name, v.column, c.label, {0, y}, {320, 80}, RS::kBlue);
        // The category is copied, because the array is gone by the time of a tap. Hiding the
        // column sends no camera move, so the category's own move at the end is the one that
        // counts.
        b->onClick.AddAuthored(w, [view, w, c] {
            CloseWindows(*view);
            ShowColumn(*view, false);
            w->SetActive(true);
            MenuUIEvents::SendCameraMove(c.camera);
        });
        y -= 92;
    }
    Button* back =
        GarageUi::RoundButton(v.root, "Back", "<", {0, 1}, {40, -20}, 110, Color(0.1f, 0.12f, 0.18f, 0.95f));
    GarageUi::RectOf(back)->SetPivot({0, 1});

    // Opening and closing the view.
    for (GameObject* go : std::initializer_list<GameObject*>{
             mv.left ? mv.left->gameObject() : nullptr, mv.right ? mv.right->gameObject() : nullptr,
             mv.play ? mv.play->gameObject() : nullptr, mv.tuning ? mv.tuning->gameObject() : nullptr,
             mv.canvas->transform.Find("Stats")->gameObject(),
             mv.canvas->transform.Find("Lock")->gameObject(),
             mv.canvas->transform.Find("CarList")->gameObject(),
             mv.canvas->transform.Find("Downbar")->gameObject(),
             mv.canvas->transform.Find("Header")->gameObject()})
        if (go) v.mainView.emplace_back(go);
    // Objects are looked up through their references at each call, and one that no longer exists
    // is skipped.
    auto setMain = [view](bool on) {
        for (auto& r : view->mainView)
            if (GameObject* g = r.Get()) g->SetActive(on);
    };
    // Closes the windows before hiding the view, then brings back the main view, returns the
    // camera to it and releases the camera lock.
    back->onClick.AddAuthored(v.root, [view, setMain] {
        CloseWindows(*view);
        view->root->SetActive(false);
        setMain(true);
        MenuUIEvents::SendCameraMove(CamerasEnum::Main);
        MenuUIEvents::SendCameraLockedToMove(false);
    });
    // Read once while building. If there is none, the click event below is left out and the view
    // still opens.
    Analytics::CarSelectionAnalytics* analytics = mv.selection->_carSelectionAnalytics.Get();
    // The reverse of the back button: the main view is hidden before this one appears. The view
    // opens on the category column, not on the window used last.
    mv.tuning->onClick.AddAuthored(v.root, [view, setMain, analytics] {
        if (analytics) analytics->SendEventCustomizationClicked();
        setMain(false);
        view->root->SetActive(true);
        CloseWindows(*view);
        ShowColumn(*view, true);
    });
    // Built visible so every window wakes up; hidden before the first frame.
    struct Hider : ComponentT<Hider> {
        // Shares ownership of the View, so it lives at least as long as this component on the
        // view's root.
        std::shared_ptr<View> view;
        void Start() override {
            CloseWindows(*view);
            view->root->SetActive(false);
        }
    };
    v.root->AddComponent<Hider>()->view = view;
}

}  // namespace TarnGame::GarageScene
