/*
 * Fills a debug panel with live values of the active player car. Each frame Update handles the
 * toggle key, brings the panel's visibility in line with the setting, and only then, if the
 * setting is on and a car exists, lets Write copy the car's state into the texts. Nothing is
 * cached between frames, and any text reference may be left unset.
 */
#include "controls/Tarn_Telemetry.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// The buffer holds even the largest float at the two decimals used here: 39 digits, a sign, a
// point and 2 decimals make 43 characters, plus the terminator.
std::string Fixed(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
void Put(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->text = s;
}
}  // namespace

void Tarn_Telemetry::Write(Tarn_CarController& car) {
    TarnWheelCollider* wheels[4] = {car.FrontLeftWheelCollider, car.FrontRightWheelCollider,
                                    car.RearLeftWheelCollider, car.RearRightWheelCollider};
    for (size_t i = 0; i < 4; ++i) {
        TarnWheelCollider* w = wheels[i];
        WheelCollider* wc = w ? w->wheelCollider() : nullptr;
        // A missing wheel is skipped and its texts keep their last content; the other wheels are
        // still written.
        if (!wc) continue;
        Put(RPM_Wheel[i], Fixed(wc->rpm(), 0));
        Put(Torque_Wheel[i], Fixed(wc->motorTorque, 0));
        Put(Brake_Wheel[i], Fixed(wc->brakeTorque, 0));
        Put(Force_Wheel[i], Fixed(w->bumpForce, 0));
        Put(Angle_Wheel[i], Fixed(wc->steerAngle, 0));
        const WheelHit& hit = w->wheelHit();
        Put(Sideways_Wheel[i], Fixed(hit.sidewaysSlip, 2));
        Put(Forward_Wheel[i], Fixed(hit.forwardSlip, 2));
        // The name is read only while the wheel is grounded and the hit has a collider; otherwise
        // the text is cleared, so no stale ground name stays.
        Put(GroundHit_Wheel[i], w->isGrounded() && hit.collider ? hit.collider->gameObject()->name : "");
    }
    Put(ABS, Engaged(car.ABSAct));
    Put(ESP, Engaged(car.ESPAct));
    Put(TCS, Engaged(car.TCSAct));
    Put(speed, Fixed(car.speed, 0));
    Put(engineRPM, Fixed(car.engineRPM, 0));
    Put(gear, std::to_string(car.currentGear));
    using WT = Tarn_CarController::WheelType;
    if (car.wheelTypeChoise != WT::BIASED)
        Put(drivetrain, car.wheelTypeChoise == WT::FWD   ? "FWD"
                        : car.wheelTypeChoise == WT::RWD ? "RWD"
                                                         : "AWD");
    if (Rigidbody* rb = car.rigid()) {
        const Vec3 w = rb->angularVelocity();
        Put(angularVelocity, "(" + Fixed(w.x, 2) + ", " + Fixed(w.y, 2) + ", " + Fixed(w.z, 2) + ")");
    }
    Put(controllable, car.canControl ? "True" : "False");
    Put(throttle, Fixed(car.throttleInput, 2));
    Put(steer, Fixed(car.steerInput, 2));
    Put(brake, Fixed(car.brakeInput, 2));
    Put(handbrake, Fixed(car.handbrakeInput, 2));
    Put(clutch, Fixed(car.clutchInput, 2));
}

void Tarn_Telemetry::Update() {
    Settings* s = Settings::Instance();
    if (InputSystem* in = InputSystem::Instance(); in && in->GetKeyDown(SDL_SCANCODE_F3))
        s->useTelemetry = !s->useTelemetry;
    // Compares with the panel's real state, so a setting changed elsewhere is followed too and
    // SetActive runs only on a difference.
    if (GameObject* p = mainPanel.Get(); p && p->activeSelf() != s->useTelemetry)
        p->SetActive(s->useTelemetry);
    // Comes after the panel step so that switching off still hides the panel in the same frame.
    if (!s->useTelemetry) return;
    auto* registry = SceneManagerController::Existing();
    if (Tarn_CarController* car = registry ? registry->activePlayerVehicle.Get() : nullptr) Write(*car);
}

}  // namespace TarnGame
