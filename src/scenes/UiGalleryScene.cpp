// A showcase of every UI widget, for eyeballing the toolkit and for screenshot checks:
// buttons, toggles, sliders, scrollbars, a scroll view with its scrollbar, a dropdown, fills,
// layout groups, canvas groups, an event-trigger pad, text alignment and wrapping, a tween, an
// animator, and the garage's attention animations. Layout in 1920x1080 canvas units, y down
// from each card's top-left corner; every part stays inside its card (the gallery test checks).
#include <string>

#include "garage/ui/ExtendedButton.h"
#include "garage/ui/PulseAnimation.h"
#include "garage/ui/ScaleBar.h"
#include "garage/ui/ShakeUI.h"
#include "garage/ui/ToggleText.h"
#include "garage/ui/UIAnimation.h"
#include "platform/core/Format.h"
#include "platform/core/SceneCatalog.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/tween/Tweens.h"

using namespace TarnEngine;

namespace {

const Color kBackground{0.09f, 0.1f, 0.13f, 1};
const Color kCard{0.16f, 0.18f, 0.23f, 1};
const Color kAccent{0.2f, 0.45f, 0.85f, 1};
const Color kGreen{0.2f, 0.65f, 0.35f, 1};
const Color kOrange{0.95f, 0.55f, 0.15f, 1};
const Color kMuted{0.75f, 0.78f, 0.85f, 1};

// A titled card in the top-left anchored coordinate system of the canvas (y down from the top).
GameObject* Card(GameObject* canvas, const std::string& name, const std::string& title, Vec2 topLeft,
                 Vec2 size) {
    // Callers give y as a positive distance down from the top, while a {0, 1} anchor counts y
    // upwards, so the sign flips here: {40, 130} is placed at {40, -130}.
    Image* card = UiFactory::CreatePanel(name, canvas, {0, 1}, {topLeft.x, -topLeft.y}, size, kCard, 20);
    Text* t =
        UiFactory::CreateText("Title", card->gameObject(), title, 30, Color::White(), TextAnchor::UpperLeft);
    t->bold = true;
    t->rectTransform()->SetOffsetMin({20, 0});
    t->rectTransform()->SetOffsetMax({-20, -16});
    return card->gameObject();
}

// The outer element holds the name, place and size, and the text is its child. The pointer
// returned is the text, so a caller can rewrite it later but has to go to its parent to move the
// caption.
Text* Caption(GameObject* parent, const std::string& name, const std::string& text, Vec2 topLeft, Vec2 size,
              float fontSize = 24, TextAnchor align = TextAnchor::MiddleLeft) {
    RectTransform* rt = UiFactory::CreateElement(name, parent, {0, 1}, {topLeft.x, -topLeft.y}, size);
    Text* t = UiFactory::CreateText("Text", rt->gameObject(), text, fontSize, kMuted, align);
    return t;
}

Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 topLeft,
                   bool on) {
    Image* box =
        UiFactory::CreatePanel(name, parent, {0, 1}, {topLeft.x, -topLeft.y}, {44, 44}, Color::White(), 8);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check =
        UiFactory::CreatePanel("Checkmark", box->gameObject(), {0.5f, 0.5f}, {0, 0}, {28, 28}, kAccent, 6);
    toggle->graphic = check;
    toggle->SetIsOn(on);
    // Anchored to the middle of the box's right edge with its pivot on its own left, the label
    // starts 16 units beyond the 44-unit box and runs to the right, outside the box but still its
    // child.
    RectTransform* lrt = UiFactory::CreateElement("Label", box->gameObject(), {1, 0.5f}, {16, 0}, {320, 44});
    lrt->SetPivot({0, 0.5f});
    Text* t =
        UiFactory::CreateText("Text", lrt->gameObject(), label, 26, Color::White(), TextAnchor::MiddleLeft);
    auto* tt = box->gameObject()->AddComponent<TarnGame::UI::ToggleText>();
    tt->_textOptions = {"Off", "On"};
    // For "Sound" this gives "Sound: {0}", where {0} leaves the place for one of the two options
    // above, the off word first.
    tt->_template = label + ": {0}";
    tt->_text = t;
    tt->_toggle = toggle;
    return toggle;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, Vec2 topLeft, float width, float value) {
    Image* bg = UiFactory::CreatePanel(name, parent, {0, 1}, {topLeft.x, -topLeft.y}, {width, 16},
                                       Color(0.3f, 0.32f, 0.38f, 1), 8);
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* area =
        UiFactory::CreateElement("Fill Area", bg->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    area->Stretch();
    Image* fill = UiFactory::CreatePanel("Fill", area->gameObject(), {0, 0}, {0, 0}, {0, 0}, kAccent, 8);
    fill->rectTransform()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* handle =
        UiFactory::CreatePanel("Handle", area->gameObject(), {0, 0.5f}, {0, 0}, {36, 36}, Color::White(), 18);
    handle->rectTransform()->SetSizeDelta({36, 36});
    handle->raycastTarget = false;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->SetValue(value);
    return slider;
}

void ButtonsCard(GameObject* canvas) {
    GameObject* card = Card(canvas, "Buttons", "Buttons and toggles", {40, 130}, {580, 900});
    Button* play = UiFactory::CreateButton("PlayButton", card, "Play", {0, 1}, {30, -90}, {250, 90}, kGreen);
    Text* clicks = Caption(card, "Clicks", "Clicked 0 times", {300, 100}, {260, 70});
    // Captured by value, the shared pointer keeps the count alive after this function returns, and
    // copies of the handler share one count. It goes up before it is formatted, so the first click
    // shows 1.
    auto count = std::make_shared<int>(0);
    play->onClick.AddAuthored(clicks,
                              [clicks, count] { clicks->text = Format("Clicked {0} times", ++*count); });

    Button* off = UiFactory::CreateButton("DisabledButton", card, "Disabled", {0, 1}, {30, -200}, {250, 90});
    off->SetInteractable(false);

    // A button that switches itself off for three seconds (real time) when clicked.
    Image* waitImg = UiFactory::CreatePanel("WaitButton", card, {0, 1}, {300, -200}, {250, 90}, kOrange, 18);
    UiFactory::CreateText("Text", waitImg->gameObject(), "Wait 3 s", 34)->bold = true;
    auto* wait = waitImg->gameObject()->AddComponent<TarnGame::UI::ExtendedButton>();
    wait->onClick.AddAuthored(wait, [wait] { wait->DisableForSeconds(3); });

    MakeToggle(card, "SoundToggle", "Sound", {40, 330}, true);
    MakeToggle(card, "MusicToggle", "Music", {40, 400}, false);

    Caption(card, "GroupLabel", "One of three (toggle group):", {30, 470}, {520, 40});
    GameObject* row = UiFactory::CreateElement("Cars", card, {0, 1}, {30, -520}, {520, 60})->gameObject();
    auto* group = row->AddComponent<ToggleGroup>();
    // The layout controls the width and height of its children, so the 100 x 60 the chips are made
    // with is a starting size rather than the final one.
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 12;
    h->childControlWidth = true;
    h->childControlHeight = true;
    const char* cars[] = {"Coupe", "Pickup", "Rally"};
    for (int i = 0; i < 3; ++i) {
        Image* chip = UiFactory::CreatePanel(cars[i], row, {0.5f, 0.5f}, {0, 0}, {100, 60},
                                             Color(0.3f, 0.32f, 0.38f, 1), 14);
        auto* t = chip->gameObject()->AddComponent<Toggle>();
        Image* on =
            UiFactory::CreatePanel("On", chip->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, kAccent, 14);
        // A margin of 4 leaves a rim of the grey chip around the highlight, and pointer hits pass
        // through it to the chip that carries the Toggle.
        on->rectTransform()->Stretch(4);
        on->raycastTarget = false;
        t->graphic = on;
        // The state is set before the chip joins the group: the first chip enters switched on and
        // the other two off, so the group starts with exactly one choice.
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        UiFactory::CreateText("Text", chip->gameObject(), cars[i], 26)->bold = true;
    }

    // Attention animations from the garage, three 150-wide chips inside the card's 520.
    Caption(card, "AnimLabel", "Pulse, shake and bounce:", {30, 600}, {520, 40});
    Image* pulse = UiFactory::CreatePanel("Pulse", card, {0, 1}, {40, -655}, {150, 76}, kGreen, 18);
    UiFactory::CreateText("Text", pulse->gameObject(), "Pulse", 30)->bold = true;
    auto* p = pulse->gameObject()->AddComponent<TarnGame::UI::PulseAnimation>();
    p->_pulseDuration = 0.6f;
    // At 1.12 the chip is 168 wide, 18 more than at rest. The chips start 175 apart, at 40, 215
    // and 390, so the 25 units between them take up the growth.
    p->_pulseScale = 1.12f;
    Image* gift = UiFactory::CreatePanel("Shake", card, {0, 1}, {215, -655}, {150, 76}, kOrange, 18);
    UiFactory::CreateText("Text", gift->gameObject(), "Shake", 30)->bold = true;
    auto* s = gift->gameObject()->AddComponent<TarnGame::UI::ShakeUI>();
    s->_shakeOnAwake = true;
    s->_pauseBetweenShakes = 1;
    s->_shakeDuration = 0.1f;
    s->_shakeBackDuration = 0.6f;
    s->_rotateByFirstStroke = 12;
    Image* bounce = UiFactory::CreatePanel("Bounce", card, {0, 1}, {390, -655}, {150, 76}, kAccent, 18);
    UiFactory::CreateText("Text", bounce->gameObject(), "Bounce", 30)->bold = true;
    auto* b = bounce->gameObject()->AddComponent<TarnGame::UI::UIAnimation>();
    b->_onStartAnimation = TarnGame::UI::UIAnimations::Bounce;
    b->_scaleTo = 1.1f;
    b->_bounceScaleDuration = 1.2f;
    b->_enableCount = 1;  // shown as if opened a second time, so it bounces at once

    // An event-trigger pad that names the last pointer event it received.
    Image* pad = UiFactory::CreatePanel("TouchPad", card, {0, 1}, {30, -765}, {520, 110},
                                        Color(0.11f, 0.12f, 0.16f, 1), 16);
    Text* padText = UiFactory::CreateText("Text", pad->gameObject(),
                                          "Event trigger: press, drag or hover here", 24, kMuted);
    padText->rectTransform()->Stretch(12);
    auto* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    // Makes a handler for one kind of event. The inner lambda keeps the `what` pointer, not a copy
    // of the characters, which works because each call below passes a string literal that lives as
    // long as the program. The casts drop the fraction, so 412.9 shows as 412.
    auto show = [padText](const char* what) {
        return [padText, what](const PointerEventData& e) {
            padText->text = Format("Event trigger: {0} at {1}, {2}", what, static_cast<int>(e.position.x),
                                   static_cast<int>(e.position.y));
        };
    };
    trigger->pointerEnter.AddAuthored(padText, show("enter"));
    trigger->pointerExit.AddAuthored(padText, show("exit"));
    trigger->pointerDown.AddAuthored(padText, show("down"));
    trigger->pointerUp.AddAuthored(padText, show("up"));
    trigger->pointerClick.AddAuthored(padText, show("click"));
    trigger->drag.AddAuthored(padText, show("drag"));
    trigger->endDrag.AddAuthored(padText, show("end drag"));
}

void BarsCard(GameObject* canvas) {
    GameObject* card = Card(canvas, "Bars", "Sliders, bars and fills", {660, 130}, {600, 900});
    Caption(card, "VolumeLabel", "Volume", {30, 90}, {200, 40});
    Slider* volume = MakeSlider(card, "Volume", {30, 150}, 420, 0.7f);
    // The starting text is written by hand to match 0.7, since the slider's value was set before
    // the listener below existed.
    Text* value = Caption(card, "VolumeValue", "70 %", {470, 128}, {110, 44}, 26, TextAnchor::MiddleRight);
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.556 becomes 56, where the
    // cast alone would give 55.
    volume->onValueChanged.AddAuthored(
        value, [value](float v) { value->text = Format("{0} %", static_cast<int>(v * 100 + 0.5f)); });

    Caption(card, "ProgressLabel", "Spin progress (fills in steps)", {30, 200}, {520, 40});
    Image* track = UiFactory::CreatePanel("ProgressTrack", card, {0, 1}, {30, -260}, {540, 36},
                                          Color(0.3f, 0.32f, 0.38f, 1), 0);
    track->rectTransform()->SetPivot({0, 1});
    Image* fill =
        UiFactory::CreatePanel("ProgressFill", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, kOrange, 0);
    fill->rectTransform()->Stretch();
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0);
    auto* bar = fill->gameObject()->AddComponent<TarnGame::UI::ScaleBar>();
    bar->_scaleFillImage = fill;
    bar->_fillDuration = 0.4f;
    bar->Initialize(5);
    // Step count and shown fill are set separately and have to agree: 3 of the 5 steps is 0.6 of
    // the bar.
    bar->_currentFill = 3;
    bar->SetFill(0.6f);
    Button* add = UiFactory::CreateButton("AddStep", card, "+1 step", {0, 1}, {30, -320}, {200, 70});
    add->onClick.AddAuthored(bar, [bar] {
        // A click on a full bar starts over: the count goes to -1 so that the one step raised next
        // lands on 0. From the starting 3, two clicks fill the bar and the third empties it.
        if (bar->_currentFill >= bar->_maxFillValue) bar->_currentFill = -1;
        bar->RaiseFillBy(1);
    });

    Caption(card, "RadialLabel", "Radial and vertical fills", {30, 400}, {520, 40});
    const float amounts[] = {0.25f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        // Here y goes straight to CreatePanel, so it is written negative, unlike the positive y
        // that Caption flips. The discs stand at 60, 200 and 340 and end at 450, which leaves 40
        // units before the column at 490.
        Vec2 at{60.0f + 140 * i, -450};
        Image* track = UiFactory::CreatePanel("RadialTrack" + std::to_string(i), card, {0, 1}, at, {110, 110},
                                              Color(0.3f, 0.32f, 0.38f, 1), 0);
        track->sprite = Sprite::Circle(128);
        Image* ring = UiFactory::CreatePanel("Radial" + std::to_string(i), track->gameObject(), {0.5f, 0.5f},
                                             {0, 0}, {110, 110}, kAccent, 0);
        ring->sprite = Sprite::Circle(128);
        ring->type = ImageType::Filled;
        ring->fillMethod = FillMethod::Radial360;
        ring->fillOrigin = 2;
        ring->SetFillAmount(amounts[i]);
        // The cast cuts off fractions without rounding; the three amounts come out as 25%, 60% and
        // 90%.
        UiFactory::CreateText("Text", ring->gameObject(),
                              std::to_string(static_cast<int>(amounts[i] * 100)) + "%", 26)
            ->bold = true;
    }
    Image* columnTrack = UiFactory::CreatePanel("VerticalTrack", card, {0, 1}, {490, -450}, {50, 110},
                                                Color(0.3f, 0.32f, 0.38f, 1), 0);
    Image* column = UiFactory::CreatePanel("Vertical", columnTrack->gameObject(), {0.5f, 0.5f}, {0, 0},
                                           {0, 0}, kGreen, 0);
    column->rectTransform()->Stretch();
    column->type = ImageType::Filled;
    column->fillMethod = FillMethod::Vertical;
    column->SetFillAmount(0.66f);

    Caption(card, "ScrollbarLabel", "Scrollbar", {30, 585}, {520, 40});
    Image* sb = UiFactory::CreatePanel("Scrollbar", card, {0, 1}, {30, -635}, {540, 30},
                                       Color(0.3f, 0.32f, 0.38f, 1), 15);
    sb->rectTransform()->SetPivot({0, 1});
    auto* scrollbar = sb->gameObject()->AddComponent<Scrollbar>();
    Image* handle =
        UiFactory::CreatePanel("Handle", sb->gameObject(), {0, 0}, {0, 0}, {0, 0}, Color::White(), 15);
    handle->rectTransform()->SetSizeDelta({0, 0});
    handle->raycastTarget = false;
    scrollbar->handleRect = handle->rectTransform();
    // A share of 0.3 on the 540-unit bar is a handle of 162 units. Size and value follow the
    // handleRect assignment, so the scrollbar has a handle to place by then.
    scrollbar->SetSize(0.3f);
    scrollbar->SetValue(0.4f);

    // Faded by a canvas group that also lets the pointer through.
    Image* ghost = UiFactory::CreatePanel("Ghost", card, {0, 1}, {30, -700}, {540, 100}, kAccent, 20);
    ghost->rectTransform()->SetPivot({0, 1});
    auto* g = ghost->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.45f;
    g->blocksRaycasts = false;
    UiFactory::CreateText("Text", ghost->gameObject(), "Canvas group at 45 % (click-through)", 26);

    // A yoyo tween sliding a dot along a track, and an animator cycling a lamp through states.
    Image* rail = UiFactory::CreatePanel("TweenRail", card, {0, 1}, {30, -830}, {260, 12},
                                         Color(0.3f, 0.32f, 0.38f, 1), 6);
    Image* dot =
        UiFactory::CreatePanel("TweenDot", rail->gameObject(), {0, 0.5f}, {0, 0}, {36, 36}, kOrange, 18);
    // With the pivot in its middle, the dot's centre travels from the rail's left end at 0 to its
    // right end at 260. Half of its 36 units overhangs at each end, so it covers 12 to 308 in the
    // card and stays clear of the lamp at 322.
    dot->rectTransform()->SetPivot({0.5f, 0.5f});
    Tweens::AnchorPosTo(dot->rectTransform(), {260, 0}, 1.2f)
        ->SetEase(Ease::InOutSine)
        ->SetLoops(-1, LoopType::Yoyo);
    Image* lamp = UiFactory::CreatePanel("Lamp", card, {0, 1}, {322, -814}, {44, 44}, kGreen, 22);
    Text* lampText = Caption(card, "LampState", "", {376, 814}, {214, 44}, 24);
    auto* animator = lamp->gameObject()->AddComponent<Animator>();
    struct LampState {
        const char* name;
        Color color;
        float seconds;
        const char* next;
    };
    // The states link by name into a ring, Go, Slow, Stop and back to Go, which takes 2.5 s in
    // total. A state may name a successor that is added in a later pass of the loop.
    for (const LampState& st :
         {LampState{"Go", kGreen, 1.0f, "Slow"}, LampState{"Slow", kOrange, 0.5f, "Stop"},
          LampState{"Stop", Color(0.85f, 0.25f, 0.25f, 1), 1.0f, "Go"}}) {
        animator->AddState(st.name, st.seconds).next = st.next;
        // The event sits at time 0 of its state, so lamp and caption change on entry. `st` is
        // captured as a copy because the list it refers to is gone once the loop ends.
        animator->AddEvent(st.name, 0, [lamp, lampText, st] {
            lamp->color = st.color;
            lampText->text = Format("Animator: {0}", st.name);
        });
    }
}

void ListsCard(GameObject* canvas) {
    GameObject* card = Card(canvas, "Lists", "Lists, layout and text", {1300, 130}, {580, 900});
    Caption(card, "QualityLabel", "Graphics", {30, 90}, {200, 60});
    Image* ddImg = UiFactory::CreatePanel("Quality", card, {0, 1}, {240, -90}, {310, 60},
                                          Color(0.3f, 0.32f, 0.38f, 1), 12);
    ddImg->rectTransform()->SetPivot({0, 1});
    auto* dd = ddImg->gameObject()->AddComponent<Dropdown>();
    dd->options = {"Low", "Medium", "High", "Ultra"};
    Text* caption =
        UiFactory::CreateText("Label", ddImg->gameObject(), "", 26, Color::White(), TextAnchor::MiddleLeft);
    caption->rectTransform()->SetOffsetMin({18, 0});
    dd->captionText = caption;
    // Options count from 0, so 2 selects "High". captionText is assigned first, as the label was
    // made empty and the dropdown has to fill it.
    dd->SetValueWithoutNotify(2);
    Text* arrow =
        UiFactory::CreateText("Arrow", ddImg->gameObject(), "\u25BC", 22, kMuted, TextAnchor::MiddleRight);
    arrow->rectTransform()->SetOffsetMax({-18, 0});

    // A scroll view of twelve rows with its scrollbar: drag it (it coasts and springs back at
    // the ends), use the wheel, or drag the bar.
    Image* view = UiFactory::CreatePanel("Levels", card, {0, 1}, {30, -180}, {486, 330},
                                         Color(0.1f, 0.11f, 0.14f, 1), 0);
    view->rectTransform()->SetPivot({0, 1});
    view->gameObject()->AddComponent<RectMask2D>();
    // Made with no height, since the ContentSizeFitter below supplies it: 12 rows of 64, 11 gaps
    // of 8 and 20 of padding make 876. The view shows 330, so 546 are left to scroll. The anchor
    // at the top edge makes the list grow downwards.
    RectTransform* content =
        UiFactory::CreateElement("Content", view->gameObject(), {0.5f, 1}, {0, 0}, {486, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 8;
    // Width is controlled, 486 less 20 of padding, which is the 466 the buttons are made with;
    // height is not, so each row keeps its own 64.
    v->childControlWidth = true;
    v->childControlHeight = false;
    v->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 1; i <= 12; ++i) {
        UiFactory::CreateButton("Level" + std::to_string(i), content->gameObject(),
                                "Level " + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {466, 64},
                                i % 3 == 0 ? kOrange : kAccent);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // View, gap and bar add up to the 520 units that other parts of the card use: 486 from 30 to
    // 516, 10 free, then 24 from 526 to 550.
    Image* bar = UiFactory::CreatePanel("LevelsScrollbar", card, {0, 1}, {526, -180}, {24, 330},
                                        Color(0.3f, 0.32f, 0.38f, 1), 12);
    auto* vbar = bar->gameObject()->AddComponent<Scrollbar>();
    vbar->direction = SliderDirection::BottomToTop;
    Image* vhandle =
        UiFactory::CreatePanel("Handle", bar->gameObject(), {0, 0}, {0, 0}, {0, 0}, Color::White(), 12);
    vhandle->raycastTarget = false;
    vbar->handleRect = vhandle->rectTransform();
    scroll->verticalScrollbar = vbar;

    Caption(card, "GridLabel", "Grid layout", {30, 530}, {520, 40});
    RectTransform* grid = UiFactory::CreateElement("Grid", card, {0, 1}, {30, -575}, {520, 130});
    grid->SetPivot({0, 1});
    auto* gl = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Four cells of 120 with three gaps of 13 take 519 of the 520 units, so the eight cells form
    // two rows; two rows of 58 and a gap of 12 take 128 of the 130. A wider cell or gap would drop
    // the fourth column.
    gl->cellSize = {120, 58};
    gl->spacing = {13, 12};
    for (int i = 0; i < 8; ++i) {
        // The 1 x 1 size does not matter, because the grid gives its cells cellSize. Hue runs in
        // eighths from 0 to 0.875, short of 1, which would be the first colour again.
        Image* cell = UiFactory::CreatePanel("Cell" + std::to_string(i), grid->gameObject(), {0.5f, 0.5f},
                                             {0, 0}, {1, 1}, Color::HSVToRGB(i / 8.0f, 0.55f, 0.8f), 10);
        UiFactory::CreateText("Text", cell->gameObject(), std::to_string(i + 1), 28)->bold = true;
    }

    RectTransform* para = UiFactory::CreateElement("Paragraph", card, {0, 1}, {30, -720}, {520, 160});
    para->SetPivot({0, 1});
    Text* t =
        UiFactory::CreateText("Text", para->gameObject(),
                              "Wrapped text in DejaVu Sans: the quick brown fox jumps over the lazy dog. "
                              "Accents: café, Zürich, Straße.",
                              24, kMuted, TextAnchor::UpperLeft);
    t->lineSpacing = 1.1f;
}

void BuildUiGallery(SceneBuild&) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    canvas->handheldScale = 1;  // a showcase of the reference layout, edge to edge at any size
    GameObject* root = canvas->gameObject();
    // Made before the other parts so that it lies behind them, and taken out of pointer hits below
    // so that it does not catch events itself.
    Image* bg = UiFactory::CreatePanel("Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, kBackground, 0);
    bg->rectTransform()->Stretch();
    bg->raycastTarget = false;
    // Centred, the 1840-unit header leaves 40 at each side; from 30 below the top it ends at 110,
    // 20 above the cards. Title and subtitle share this rect and stay apart by opposite alignment.
    RectTransform* header = UiFactory::CreateElement("Header", root, {0.5f, 1}, {0, -30}, {1840, 80});
    Text* title = UiFactory::CreateText("Title", header->gameObject(), "Tarn UI gallery", 56, Color::White(),
                                        TextAnchor::MiddleLeft);
    title->bold = true;
    UiFactory::CreateText("Subtitle", header->gameObject(), "1920 x 1080 reference, scaled to the screen", 26,
                          kMuted, TextAnchor::MiddleRight);
    // The three cards share a top of 130 and a height of 900, so they end at 1030 of 1080. Across
    // they run 40 to 620, 660 to 1260 and 1300 to 1880, with 40 units between them and at both
    // sides; widening one means moving its neighbours.
    ButtonsCard(root);
    BarsCard(root);
    ListsCard(root);
}

}  // namespace

TARN_SCENE("UiGallery", BuildUiGallery);
