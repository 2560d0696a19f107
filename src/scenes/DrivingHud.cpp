/*
 * Builds the shared driving canvas in code and wires its widgets to the components that drive
 * them. BuildDrivingHud makes the groups and their components, while the small helpers create a
 * panel, caption or button and return the part that a component field has to hold. Nothing here
 * runs per frame: after the build the components work through the stored references. Siblings are
 * created back to front, from the touch drag area up to the telemetry panel.
 */
#include "scenes/DrivingHud.h"

#include <string>

#include "controls/DashboardInputs.h"
#include "controls/TarnMobileButtons.h"
#include "controls/Tarn_MobileUIDrag.h"
#include "controls/Tarn_Telemetry.h"
#include "controls/Tarn_UIDashboardButton.h"
#include "controls/TowingPresenter.h"
#include "controls/UIController.h"
#include "controls/UIJoystick.h"
#include "controls/UISteeringWheel.h"
#include "controls/UiDashboardDisplay.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/InCarGauges.h"

namespace TarnGame {
using namespace TarnEngine;
using BT = Tarn_UIDashboardButton::ButtonType;

namespace {
const Color kPanel{0.04f, 0.05f, 0.08f, 0.62f};
const Color kKey{0.85f, 0.88f, 0.95f, 0.9f};
const Color kInk{0.06f, 0.08f, 0.12f, 1};

// The one anchor is passed for both anchor corners and the pivot, so with {0, 1} the position
// places the text's own top-left corner relative to the parent's. A box of zero width skips this
// and keeps the rectangle that CreateText made, as the captions on keys and lamps do.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            const Color& color, const Vec2& anchor = {0.5f, 0.5f}, const Vec2& pos = {0, 0},
            const Vec2& box = {0, 0}) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color);
    if (box.x > 0) t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// A lamp: a small rounded square whose colour the dashboard sets, with its caption on it.
Image* Lamp(GameObject* parent, const std::string& name, const std::string& caption, const Vec2& pos) {
    Image* img = UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, pos, {74, 40}, Color(1, 1, 1, 1), 8);
    // Lets a touch on the lamp through to the drag area behind it.
    img->raycastTarget = false;
    Label(img->gameObject(), "Text", caption, 20, kInk);
    return img;
}

// A dial: a round face, a needle turning clockwise from `startAngle` (degrees counter-clockwise
// from straight up), the reading in the middle.
GameObject* Dial(GameObject* parent, const std::string& name, const Vec2& pos, float size, float startAngle,
                 Text*& reading) {
    // A corner radius of half the side turns the square panel into a disc.
    Image* face = UiFactory::CreatePanel(name, parent, {0.5f, 0}, pos, {size, size}, kPanel,
                                         static_cast<int>(size / 2));
    face->raycastTarget = false;
    // The start angle goes on this zero-sized parent, so the needle's own rotation is zero at the
    // start of the scale: 135 puts that at the lower left for speed, 90 straight left for rpm.
    // Whatever turns the returned needle can ignore the offset.
    GameObject* base =
        UiFactory::CreateElement("NeedleBase", face->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->gameObject();
    base->transform.SetLocalEulerAngles({0, 0, startAngle});
    RectTransform* needle = UiFactory::CreateElement("Needle", base, {0.5f, 0.5f}, {0, 0}, {8, size * 0.42f});
    // Turns about a point 8% up its length: on a 240 dial the needle is about 101 long, with 8
    // behind the centre and 93 towards the rim at 120.
    needle->SetPivot({0.5f, 0.08f});
    needle->gameObject()->AddComponent<Image>()->color = Color(1, 0.35f, 0.15f, 1);
    needle->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // Below the centre, clear of the needle's pivot: on a 240 dial the box lies from 26 to 103
    // under the middle.
    reading = Label(face->gameObject(), "Reading", "0", size * 0.17f, Color::White(), {0.5f, 0.5f},
                    {0, -size * 0.27f}, {size, size * 0.32f});
    return needle->gameObject();
}

// The caption shrinks on low keys: those 200 or 280 high get size 40, those 110 high get 30.
UIController* Pedal(GameObject* parent, const std::string& name, const std::string& caption,
                    const Vec2& anchor, const Vec2& pos, const Vec2& size) {
    Image* img = UiFactory::CreatePanel(name, parent, anchor, pos, size, kKey, 24);
    Label(img->gameObject(), "Text", caption, size.y > 150 ? 40 : 30, kInk);
    return img->gameObject()->AddComponent<UIController>();
}

Tarn_UIDashboardButton* DashButton(GameObject* parent, const std::string& name, const std::string& caption,
                                   BT type, const Vec2& pos) {
    Image* img = UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, pos, {116, 64}, kKey, 14);
    Label(img->gameObject(), "Text", caption, 24, kInk);
    auto* b = img->gameObject()->AddComponent<Tarn_UIDashboardButton>();
    b->_buttonType = type;
    return b;
}

// The component sits on the canvas root and not on the panel, so it stays active while the panel
// is hidden.
void BuildTelemetry(GameObject* root) {
    auto* telemetry = root->AddComponent<Tarn_Telemetry>();
    Image* panel =
        UiFactory::CreatePanel("Telemetry", root, {0, 0.5f}, {20, 60}, {640, 560}, Color(0, 0, 0, 0.72f), 12);
    panel->raycastTarget = false;
    GameObject* p = panel->gameObject();
    telemetry->mainPanel = p;
    Label(p, "Title", "TELEMETRY  (F3)", 24, Color(1, 0.85f, 0.2f, 1), {0, 1}, {170, -24}, {320, 36});
    static const char* wheels[4] = {"FL", "FR", "RL", "RR"};
    struct Row {
        const char* name;
        Tarn_Telemetry::WheelTexts* texts;
    };
    // Pairs a caption with the field it fills, one text per wheel in the order of `wheels`. These
    // eight rows end at -314 and the car values start at -330, so another row means moving those
    // down.
    Row rows[] = {{"rpm", &telemetry->RPM_Wheel},          {"torque", &telemetry->Torque_Wheel},
                  {"brake", &telemetry->Brake_Wheel},      {"force", &telemetry->Force_Wheel},
                  {"angle", &telemetry->Angle_Wheel},      {"side slip", &telemetry->Sideways_Wheel},
                  {"fwd slip", &telemetry->Forward_Wheel}, {"ground", &telemetry->GroundHit_Wheel}};
    const Color dim(0.75f, 0.8f, 0.9f, 1);
    for (int c = 0; c < 4; ++c)
        Label(p, wheels[c], wheels[c], 20, dim, {0, 1}, {190.0f + 110 * c, -60}, {110, 28});
    int r = 0;
    for (const Row& row : rows) {
        const float y = -90.0f - 28 * r++;
        Label(p, std::string(row.name) + "Caption", row.name, 20, dim, {0, 1}, {70, y}, {130, 28});
        for (size_t c = 0; c < 4; ++c)
            (*row.texts)[c] = Label(p, std::string(row.name) + wheels[c], "", 20, Color::White(), {0, 1},
                                    {190.0f + 110 * c, y}, {110, 28});
    }
    struct CarRow {
        const char* name;
        Ref<Text>* text;
    };
    CarRow car[] = {{"ABS", &telemetry->ABS},
                    {"ESP", &telemetry->ESP},
                    {"TCS", &telemetry->TCS},
                    {"speed", &telemetry->speed},
                    {"engine rpm", &telemetry->engineRPM},
                    {"gear", &telemetry->gear},
                    {"drivetrain", &telemetry->drivetrain},
                    {"angular vel", &telemetry->angularVelocity},
                    {"controllable", &telemetry->controllable},
                    {"throttle", &telemetry->throttle},
                    {"steer", &telemetry->steer},
                    {"brake in", &telemetry->brake},
                    {"handbrake", &telemetry->handbrake},
                    {"clutch", &telemetry->clutch}};
    int i = 0;
    for (const CarRow& row : car) {
        // Fills two columns, left to right and then down: entry 3, the speed, gets x 330 and y
        // -358.
        const float x = i % 2 == 0 ? 20.0f : 330.0f, y = -330.0f - 28 * (i / 2);
        ++i;
        Text* caption =
            Label(p, std::string(row.name) + "Caption", row.name, 20, dim, {0, 1}, {x + 70, y}, {140, 28});
        caption->alignment = TextAnchor::MiddleLeft;
        *row.text = Label(p, std::string(row.name) + "Value", "", 20, Color::White(), {0, 1}, {x + 215, y},
                          {150, 28});
    }
    p->SetActive(false);
}
}  // namespace

// The returned pointers refer to components on the canvas's objects, so they are good only as long
// as those objects exist.
DrivingHud BuildDrivingHud() {
    DrivingHud hud;
    Canvas* canvas = UiFactory::CreateCanvas("DashboardCanvas", -10);
    GameObject* root = canvas->gameObject();
    auto* inputs = root->AddComponent<DashboardInputs>();
    auto* display = root->AddComponent<UiDashboardDisplay>();
    hud.display = display;

    // The camera's touch orbit area lies under everything else.
    RectTransform* drag = UiFactory::CreateElement("DragArea", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    drag->Stretch();
    // Fully transparent, yet still an image that can catch touches; its raycastTarget is left
    // alone, unlike that of the decorations.
    drag->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    drag->gameObject()->AddComponent<Tarn_MobileUIDrag>();

    // Gauges, bottom centre; on a desktop above the level's key list (canvas units throughout).
    GameObject* gauges = UiFactory::CreateElement("Gauges", root, {0.5f, 0}, {0, 0}, {0, 0})->gameObject();
    display->gauges = gauges;
    // On a phone the dials sit between the steering buttons and the pedals (a little smaller,
    // centred in that gap at 2400x1080) and the lamps make a row under them, below every touch
    // control. On a desktop the lamps stand in a column beside each dial. Either way nothing of
    // the dashboard rises above the dials, where the chase camera shows the car.
    const bool phone = Application::touchInput();
    // `half` is the distance from the gear box's centre to a dial's centre. On a phone it is 35 +
    // 105 = 140, which leaves a gap of 70 between the faces, just the width of the gear box. On a
    // desktop the gap is 60, so the box, created later, laps 5 over each face.
    const float dial = phone ? 210 : 240, gearX = phone ? -20 : 0, half = phone ? 35 + dial * 0.5f : 150;
    const float dialY = phone ? 92 : 110;  // the dials' foot
    Text* speedText = nullptr;
    Text* rpmText = nullptr;
    inputs->KMHNeedle = Dial(gauges, "Speedometer", {gearX - half, dialY}, dial, 135, speedText);
    inputs->RPMNeedle = Dial(gauges, "Tachometer", {gearX + half, dialY}, dial, 90, rpmText);
    display->KMHLabel = speedText;
    display->RPMLabel = rpmText;
    auto* inCar = gauges->AddComponent<InCarGauges>();
    // These names must match the ones given to Dial above, since the result of Find is used
    // unchecked.
    for (const char* n : {"Speedometer", "Tachometer"})
        inCar->dials.emplace_back(gauges->transform.Find(n)->gameObject());
    Image* gearFace =
        UiFactory::CreatePanel("GearBox", gauges, {0.5f, 0}, {gearX, dialY + 40}, {70, 86}, kPanel, 12);
    gearFace->raycastTarget = false;
    display->GearLabel = Label(gearFace->gameObject(), "Gear", "N", 56, Color(1, 0.85f, 0.2f, 1));
    GameObject* lamps = UiFactory::CreateElement("Lamps", gauges, {0.5f, 0}, {0, 0}, {0, 0})->gameObject();
    struct LampSpot {
        const char* name;
        const char* caption;
        Ref<Image>* field;
        int column;  // desktop: -1 left of the speedometer, 1 right of the tachometer
        int row;     // desktop: from the top of the column
    };
    // The order of the table is the order of the phone's row, left to right, where column and row
    // are ignored. That is why the right indicator comes last although it tops its desktop column.
    const LampSpot spots[] = {{"LeftIndicator", "<", &display->leftIndicator, -1, 0},
                              {"ABS", "ABS", &display->ABS, -1, 1},
                              {"ESP", "ESP", &display->ESP, -1, 2},
                              {"Park", "P", &display->Park, -1, 3},
                              {"Headlights", "LIGHT", &display->Headlights, 1, 1},
                              {"Heat", "TEMP", &display->heatIndicator, 1, 2},
                              {"Fuel", "FUEL", &display->fuelIndicator, 1, 3},
                              {"RpmLimit", "RPM", &display->rpmIndicator, 1, 4},
                              {"RightIndicator", ">", &display->rightIndicator, 1, 0}};
    // Desktop only: 150 to the dial's centre, 120 to its rim, a gap of 12 and half a lamp make
    // 319.
    const float columnX = half + dial * 0.5f + 12 + 37;  // a lamp is 74 x 40
    int slot = 0;
    for (const LampSpot& l : spots) {
        // On a phone nine lamps 80 apart run from -340 to 300, centred on gearX, and their tops at
        // 78 stay under the dials' foot at 92. On a desktop row 0 is centred at 330, level with
        // the dial's top edge at 350, and row 4 at 138 ends just above the foot at 110.
        const Vec2 at = phone ? Vec2(gearX - 320 + 80.0f * static_cast<float>(slot++), 58)
                              : Vec2(static_cast<float>(l.column) * columnX,
                                     dialY + dial - 20 - 48.0f * static_cast<float>(l.row));
        *l.field = Lamp(lamps, l.name, l.caption, at);
    }
    // Looked up by the names in the table above, so renaming a lamp there must be repeated here.
    for (const char* n : {"Heat", "Fuel", "RpmLimit"})
        lamps->transform.Find(n)->gameObject()->GetComponentInChildren<Text>()->color =
            Color(1, 0.8f, 0.8f, 1);
    display->recordingLabel =
        Label(root, "Recording", "", 30, Color(1, 0, 0, 1), {0.5f, 1}, {0, -170}, {300, 40});
    display->recordingLabel->gameObject()->SetActive(false);

    // Dashboard buttons, a row under the level clock.
    GameObject* top =
        UiFactory::CreateElement("TopButtons", root, {0.5f, 1}, {0, -175}, {0, 0})->gameObject();
    display->topButtons = top;
    // Buttons 116 wide stand 128 apart, symmetric about the centre, which leaves gaps of 12.
    DashButton(top, "Engine", "ENGINE", BT::Start, {-320, 0});
    DashButton(top, "Lights", "LIGHTS", BT::Headlights, {-192, 0});
    DashButton(top, "Left", "< IND", BT::LeftIndicator, {-64, 0});
    DashButton(top, "Hazard", "HAZARD", BT::HazardLights, {64, 0});
    DashButton(top, "Right", "IND >", BT::RightIndicator, {192, 0});
    DashButton(top, "Camera", "CAMERA", BT::ChangeCamera, {320, 0});
    // Under the row, only while a trailer is hooked.
    GameObject* detach =
        DashButton(top, "TrailerDetach", "DETACH", BT::TrailerDetach, {0, -76})->gameObject();
    detach->SetActive(false);
    // The presenter sits on the row, not on the button it is given, so hiding the button does not
    // switch the presenter off as well.
    top->AddComponent<TowingPresenter>()->target = detach;

    // Touch controls: steering on the left, pedals on the right.
    GameObject* pad =
        UiFactory::CreateElement("ControllerButtons", root, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    // Without the stretch the group would have no size, and the corner anchors below would all
    // fall on the middle of the screen.
    pad->GetComponent<RectTransform>()->Stretch();
    display->controllerButtons = pad;
    auto* touch = pad->AddComponent<TarnMobileButtons>();
    hud.touch = touch;
    touch->dragArea = drag->gameObject();
    // The arrows, the wheel and the joystick share the lower left corner and overlap. All are
    // built here and handed to `touch`; no layout is chosen in this function.
    touch->leftButton = Pedal(pad, "Left", "<", {0, 0}, {140, 150}, {200, 200});
    touch->rightButton = Pedal(pad, "Right", ">", {0, 0}, {380, 150}, {200, 200});
    // Negative x counts inwards from the right edge. The brake ends 350 up and the gas 430 up, so
    // the handbrake at 380 and NOS at 460 each clear the pedal below by 30.
    touch->brakeButton = Pedal(pad, "Brake", "BRAKE", {1, 0}, {-420, 150}, {200, 200});
    touch->gasButton = Pedal(pad, "Gas", "GAS", {1, 0}, {-170, 150}, {200, 280});
    touch->handbrakeButton = Pedal(pad, "Handbrake", "HAND", {1, 0}, {-420, 380}, {200, 110});
    touch->NOSButton = Pedal(pad, "NOS", "NOS", {1, 0}, {-170, 460}, {200, 110});
    // A second NOS key on the steering side, placed beyond the wheel's right edge at 490.
    touch->NOSButtonSteeringWheel = Pedal(pad, "NOSWheel", "NOS", {0, 0}, {600, 150}, {160, 110});

    Image* wheelImg = UiFactory::CreatePanel("SteeringWheel", pad, {0, 0}, {110, 90}, {380, 380}, kKey, 190);
    Image* hub =
        UiFactory::CreatePanel("Hub", wheelImg->gameObject(), {0.5f, 0.5f}, {0, 0}, {150, 150}, kPanel, 75);
    // The hub and the spoke ignore touches, so a finger on them still reaches the wheel's image,
    // which carries the steering component.
    hub->raycastTarget = false;
    // A child near the wheel's rim, so it turns with the wheel and shows the angle.
    Image* spoke =
        UiFactory::CreatePanel("Top", wheelImg->gameObject(), {0.5f, 1}, {0, -40}, {30, 70}, kInk, 8);
    spoke->raycastTarget = false;
    touch->steeringWheel = wheelImg->gameObject()->AddComponent<UISteeringWheel>();

    Image* stickBg = UiFactory::CreatePanel("Joystick", pad, {0, 0}, {130, 110}, {320, 320}, kPanel, 160);
    Image* handle =
        UiFactory::CreatePanel("Handle", stickBg->gameObject(), {0.5f, 0.5f}, {0, 0}, {130, 130}, kKey, 65);
    // Touches go to the background, which carries the joystick component; the handle is only the
    // part it is given to move.
    handle->raycastTarget = false;
    auto* stick = stickBg->gameObject()->AddComponent<UIJoystick>();
    stick->backgroundSprite = stickBg->rectTransform();
    stick->handleSprite = handle->rectTransform();
    touch->joystick = stick;

    // Built last so that the panel lies over the other widgets of this canvas.
    BuildTelemetry(root);
    return hud;
}

}  // namespace TarnGame
