#pragma once
// The debug panel of the active player car: per wheel (front-left, front-right, rear-left,
// rear-right) rpm, motor and brake torque, bump force, steer angle, both slips and the ground
// under it; for the car its aids, speed, engine rpm, gear, drivetrain, angular velocity,
// control flag and conditioned inputs. Shown while Settings::useTelemetry; F3 toggles it.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class Tarn_Telemetry : public TarnEngine::ComponentT<Tarn_Telemetry> {
public:
    using WheelTexts = std::array<TarnEngine::Ref<TarnEngine::Text>, 4>;  // FL, FR, RL, RR

    TarnEngine::Ref<TarnEngine::GameObject> mainPanel;
    WheelTexts RPM_Wheel, Torque_Wheel, Brake_Wheel, Force_Wheel, Angle_Wheel, Sideways_Wheel, Forward_Wheel,
        GroundHit_Wheel;
    TarnEngine::Ref<TarnEngine::Text> ABS, ESP, TCS, speed, engineRPM, gear, finalTorque, drivetrain,
        angularVelocity, controllable, throttle, steer, brake, handbrake, clutch;

    static std::string Engaged(bool on) { return on ? "Engaged" : "Not Engaged"; }

    // Writes every text for one car (what Update does for the active player car).
    void Write(Tarn_CarController& car);
    void Update() override;
};

}  // namespace TarnGame
