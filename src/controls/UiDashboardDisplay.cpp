/*
 * Works in two passes each frame. Update switches the object groups on or off from displayType
 * alone, while LateUpdate copies readings into labels and icon tints. Most readings come from
 * DashboardInputs, but engine heat, fuel and the rpm warning come from the active player's car,
 * and the recording state from the scene manager. Each label and icon is optional and is skipped
 * when unassigned.
 */
#include "controls/UiDashboardDisplay.h"

#include <cstdio>

#include "controls/DashboardInputs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;
using DT = UiDashboardDisplay::DisplayType;
using Ind = Tarn_CarController::IndicatorsOn;

namespace {
// Calls SetActive only on a real change, so it can run every frame.
void Show(GameObject* go, bool show) {
    if (go && go->activeSelf() != show) go->SetActive(show);
}
void Tint(Image* image, const Color& c) {
    if (image) image->color = c;
}
std::string NoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string UiDashboardDisplay::GearText(bool nGear, bool changingGear, int direction, int gear) {
    // Neutral and a running gear change win over reverse. Gears count from 0, so gear 0 reads "1".
    if (nGear || changingGear) return "N";
    if (direction == -1) return "R";
    return std::to_string(gear + 1);
}

std::string UiDashboardDisplay::SpeedText(float kmh, bool mph) {
    // 100 km/h becomes "62" in mph, with the unit on a second line.
    return mph ? NoDecimals(kmh * 0.62f) + "\nMPH" : NoDecimals(kmh) + "\nKMH";
}

void UiDashboardDisplay::Awake() {
    _inputs = gameObject()->GetComponent<DashboardInputs>();
    if (!_inputs) SetEnabled(false);
}

void UiDashboardDisplay::Start() {
    CheckController();
}

// Runs once from Start; a later change of the setting shows only after another call.
void UiDashboardDisplay::CheckController() {
    if (Dropdown* d = mobileControllers.Get())
        d->SetInteractable(Settings::Instance()->mobileControllerEnabled);
}

void UiDashboardDisplay::Update() {
    // A display type other than these three hides all four groups.
    const bool full = displayType == DT::Full, custom = displayType == DT::Customization;
    const bool top = full || displayType == DT::TopButtonsOnly;
    Show(topButtons.Get(), top);
    Show(controllerButtons.Get(), full);
    Show(gauges.Get(), full);
    Show(customizationMenu.Get(), custom);
}

void UiDashboardDisplay::LateUpdate() {
    auto* registry = SceneManagerController::Existing();
    Tarn_CarController* car = registry ? registry->activePlayerVehicle.Get() : nullptr;
    DashboardInputs* in = _inputs.Get();
    // Without a car or inputs the labels and icons keep their last state. A car also implies a
    // registry, which the recording switch below relies on.
    if (!car || !in) return;
    if (Text* t = RPMLabel.Get()) t->text = NoDecimals(in->RPM);
    if (Text* t = KMHLabel.Get())
        t->text = SpeedText(in->KMH, Settings::Instance()->units == Settings::Units::MPH);
    if (Text* t = GearLabel.Get()) t->text = GearText(in->NGear, in->changingGear, in->direction, in->Gear);
    if (Text* t = recordingLabel.Get()) {
        switch (registry->recordMode) {
            case SceneManagerController::RecordMode::Record:
                Show(t->gameObject(), true);
                t->text = "Recording";
                t->color = Color(1, 0, 0, 1);
                break;
            case SceneManagerController::RecordMode::Play:
                Show(t->gameObject(), true);
                t->text = "Playing";
                t->color = Color(0, 1, 0, 1);
                break;
            case SceneManagerController::RecordMode::Neutral:
                // Hides the label's whole object, so the other two modes have to show it again.
                Show(t->gameObject(), false);
                t->text.clear();
                break;
        }
    }
    const Color white(1, 1, 1, 1);
    Tint(ABS.Get(), in->ABS ? kAidOn : white);
    Tint(ESP.Get(), in->ESP ? kAidOn : white);
    Tint(Park.Get(), in->Park ? Color(1, 0, 0, 1) : white);
    Tint(Headlights.Get(), in->Headlights ? Color(0, 1, 0, 1) : white);
    Tint(heatIndicator.Get(), car->engineHeat >= 100 ? kWarning : kWarningDim);
    Tint(fuelIndicator.Get(), car->fuelTank < 10 ? kWarning : kWarningDim);
    // Lights within 500 rpm of the maximum: with a maximum of 7000, from 6500 up.
    Tint(rpmIndicator.Get(), car->engineRPM >= car->maxEngineRPM - 500 ? kWarning : kWarningDim);
    // The two lamps are tinted only as a pair; All lights both.
    if (leftIndicator && rightIndicator) {
        const bool l = in->indicators == Ind::Left || in->indicators == Ind::All;
        const bool r = in->indicators == Ind::Right || in->indicators == Ind::All;
        auto lamp = [](bool on) {
            // A lit lamp is (1, 0.5, 0), an unlit one the same orange at half brightness.
            const float v = on ? 1.0f : 0.5f;
            return Color(v, v / 2, 0, 1);
        };
        Tint(leftIndicator.Get(), lamp(l));
        Tint(rightIndicator.Get(), lamp(r));
    }
}

}  // namespace TarnGame
