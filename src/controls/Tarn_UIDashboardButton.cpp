/*
 * Turns a click on a dashboard button into one action chosen by its type, then recolours the
 * button from the resulting state. Types that affect the whole game are handled first and need no
 * car; the rest look up the active player car at each click and do nothing without one. The Gear
 * type works through a scrollbar listener added in Start and removed in OnDestroy. The quality
 * level is shared by all buttons.
 */
#include "controls/Tarn_UIDashboardButton.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;
using BT = Tarn_UIDashboardButton::ButtonType;
using Ind = Tarn_CarController::IndicatorsOn;

namespace {
int _quality = 5;

// Null when there is no registry or no active car; callers must test for it.
Tarn_CarController* ActiveCar() {
    auto* registry = SceneManagerController::Existing();
    return registry ? registry->activePlayerVehicle.Get() : nullptr;
}

void SetQuality(int level) {
    // With the levels the buttons use, 1 gives no shadows, 3 gives 25 and 5 gives 40.
    _quality = level;
    // Sun shadows reach less far on the lower levels (none on the lowest).
    RenderSettings::shadowDistance = level <= 1 ? 0.0f : level <= 3 ? 25.0f : 40.0f;
}

// Indicators share one state, so choosing a side replaces the current one: Left while All is on
// gives Left, and Left again gives Off.
void Toggle(Ind& current, Ind side) {
    current = current == side ? Ind::Off : side;
}
}  // namespace

int Tarn_UIDashboardButton::QualityLevel() {
    return _quality;
}

void Tarn_UIDashboardButton::OnPointerClick(PointerEventData&) {
    OnClicked();
    Check();
}

void Tarn_UIDashboardButton::OnClicked() {
    switch (_buttonType) {
        case BT::Low:
            SetQuality(1);
            return;
        case BT::Med:
            SetQuality(3);
            return;
        case BT::High:
            SetQuality(5);
            return;
        case BT::SlowMo:
            // The exact float comparison relies on the scale having been set from this same
            // literal; any other scale counts as not slowed and becomes 0.2.
            Time::SetTimeScale(Time::timeScale() == 0.2f ? 1.0f : 0.2f);
            return;
        case BT::Record:
            DavIrodu::StartStopRecord();
            return;
        case BT::Replay:
            DavIrodu::StartStopReplay();
            return;
        case BT::Neutral:
            DavIrodu::StopRecordReplay();
            return;
        case BT::ChangeCamera:
            DavIrodu::ChangeCamera();
            return;
        default:
            break;
    }
    // Looked up only now, so the types that returned above also work while no car is active.
    Tarn_CarController* car = ActiveCar();
    if (!car) return;
    switch (_buttonType) {
        case BT::Start:
            car->KillOrStartEngine();
            break;
        case BT::ABS:
            car->ABS = !car->ABS;
            break;
        case BT::ESP:
            car->ESP = !car->ESP;
            break;
        case BT::TCS:
            car->TCS = !car->TCS;
            break;
        case BT::SH:
            car->steeringHelper = !car->steeringHelper;
            break;
        case BT::Headlights:
            // Successive clicks go from off to low beam, to low and high together, to off. High
            // beam on its own also goes to off.
            if (!car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn)
                car->lowBeamHeadLightsOn = true;
            else if (car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn)
                car->highBeamHeadLightsOn = true;
            else
                car->lowBeamHeadLightsOn = car->highBeamHeadLightsOn = false;
            break;
        case BT::LeftIndicator:
            Toggle(car->indicatorsOn, Ind::Left);
            break;
        case BT::RightIndicator:
            Toggle(car->indicatorsOn, Ind::Right);
            break;
        case BT::HazardLights:
            Toggle(car->indicatorsOn, Ind::All);
            break;
        case BT::GearUp:
            car->GearShiftUp();
            break;
        case BT::GearDown:
            car->GearShiftDown();
            break;
        case BT::TrailerDetach:
            car->DetachTrailer();
            break;
        default:
            break;
    }
}

void Tarn_UIDashboardButton::Check() {
    Image* image = gameObject()->GetComponent<Image>();
    Tarn_CarController* car = ActiveCar();
    // Without an image or a car the button keeps its present colour.
    if (!image || !car) return;
    bool on = false;
    switch (_buttonType) {
        case BT::ABS:
            on = car->ABS;
            break;
        case BT::ESP:
            on = car->ESP;
            break;
        case BT::TCS:
            on = car->TCS;
            break;
        case BT::SH:
            on = car->steeringHelper;
            break;
        case BT::Headlights:
            on = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
            break;
        default:
            // The other types have no on or off state shown here, so their image is left
            // untouched.
            return;
    }
    image->color = on ? Color(1, 1, 1, 1) : Color(0.25f, 0.25f, 0.25f, 1);
}

void Tarn_UIDashboardButton::ChangeGear(float value) {
    Tarn_CarController* car = ActiveCar();
    if (!car) return;
    // Splits the range into three positions: 0 gives 0, above 0 up to 0.5 gives 1, and above 0.5
    // up to 1 gives 2. For example 0.3 becomes ceil(0.6) = 1.
    const int g = static_cast<int>(std::ceil(2 * value));
    // A drag can report many values within one position; only a change of position may shift. The
    // stored position starts at 0, so a first report of 0 does nothing.
    if (g == gearDirection) return;
    gearDirection = g;
    car->semiAutomaticGear = true;
    // Position 2 is reverse, 1 neutral and 0 first gear. Neutral only raises the flag, so both
    // gear positions must clear it again.
    if (g == 2) {
        car->ChangeGear(-1);
        car->NGear = false;
    } else if (g == 1) {
        car->NGear = true;
    } else if (g == 0) {
        car->ChangeGear(0);
        car->NGear = false;
    }
}

void Tarn_UIDashboardButton::OnEnable() {
    Check();
}

void Tarn_UIDashboardButton::Start() {
    if (_buttonType != BT::Gear) return;
    if (!gearSlider) gearSlider = gameObject()->GetComponentInChildren<Scrollbar>(true);
    // The listener captures this object, so its id is kept for removal before the button goes
    // away.
    if (Scrollbar* s = gearSlider.Get())
        _gearSub = s->onValueChanged.AddListener([this](float v) { ChangeGear(v); });
}

void Tarn_UIDashboardButton::OnDestroy() {
    if (Scrollbar* s = gearSlider.Get()) s->onValueChanged.RemoveListener(_gearSub);
}

}  // namespace TarnGame
