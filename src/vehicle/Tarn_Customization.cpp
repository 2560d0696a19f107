/*
 * Changes a car's tuning at run time and keeps it in the player preferences. The setters check the
 * car first, then write its fields or hand a small function to the wheel helpers, which skip
 * missing wheels. SaveStats reads the setup off the car, taking the left wheel as the value for
 * its pair, and LoadStats passes stored numbers and switches back through the setters, so their
 * clamps apply again. ResetStats copies another car's setup and saves it under the changed car's
 * name. The preference keys are the only link between saving and loading, so both must build the
 * same prefix and suffixes.
 */
#include "vehicle/Tarn_Customization.h"

#include <algorithm>
#include <cstring>

#include "flow/PrefsKeys.h"
#include "flow/Tarn_PlayerPrefsX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/TarnWheelCollider.h"

namespace TarnGame {
using namespace TarnEngine;
using Car = Tarn_CarController;

namespace {

// A missing wrapper comes back as null, so callers need a single null test before they touch the
// suspension values.
WheelCollider* Engine(TarnWheelCollider* w) {
    return w ? w->wheelCollider() : nullptr;
}

// Runs f on the front wheels that are assigned, so f never receives null and a car lacking one
// wheel still gets the other one set.
template <typename F>
void Front(Car* v, F&& f) {
    for (TarnWheelCollider* w : {v->FrontLeftWheelCollider, v->FrontRightWheelCollider})
        if (w) f(w);
}
// The same for the rear pair. With extra set, f also runs on ExtraRearWheelsCollider; camber and
// suspension distance ask for that, the target position does not.
template <typename F>
void Rear(Car* v, F&& f, bool extra = false) {
    for (TarnWheelCollider* w : {v->RearLeftWheelCollider, v->RearRightWheelCollider})
        if (w) f(w);
    if (extra)
        for (TarnWheelCollider* w : v->ExtraRearWheelsCollider)
            if (w) f(w);
}

// Spring or damper of a pair, the other values copied from the pair's left wheel.
void SetPairSpring(TarnWheelCollider* left, TarnWheelCollider* right, float value, bool damper) {
    WheelCollider* l = Engine(left);
    // The left wheel supplies the values, so without its engine collider the right wheel is left
    // unchanged too.
    if (!l) return;
    // The spring is copied as a whole, changed in one value and written back to both wheels. The
    // right wheel therefore also takes over the left's other spring values, which evens out a pair
    // that was set up differently.
    JointSpring s = l->suspensionSpring;
    (damper ? s.damper : s.spring) = value;
    for (TarnWheelCollider* w : {left, right})
        if (WheelCollider* e = Engine(w)) e->suspensionSpring = s;
}

// The input is turned round: after clamping to 0..1, t = 0.3 stores 0.7, t = 0 stores 1, and t = 2
// stores 0.
void Target(TarnWheelCollider* w, float t) {
    if (WheelCollider* e = Engine(w)) e->suspensionSpring.targetPosition = 1 - std::clamp(t, 0.0f, 1.0f);
}
void Distance(TarnWheelCollider* w, float d) {
    // Values up to and including 0.01 are replaced by 0.05 rather than raised to 0.01, so 0 and
    // 0.01 both give 0.05 while 0.02 stays 0.02.
    if (WheelCollider* e = Engine(w)) e->suspensionDistance = d <= 0.01f ? 0.05f : d;  // m
}

// The car's present value is the default, so a stat that was never stored loads as no change,
// apart from any clamp in the setter that receives it.
float StoredFloat(const std::string& name, std::string_view suffix, float current) {
    return PlayerPrefs::GetFloat(PrefsKeys::PerCar(name, suffix), current);
}
// Switches go through Tarn_PlayerPrefsX, as they do in SaveStats. Both sides must use the same
// class, or a stored switch may not be read back.
bool StoredBool(const std::string& name, std::string_view suffix, bool current) {
    return Tarn_PlayerPrefsX::GetBool(PrefsKeys::PerCar(name, suffix), current);
}

}  // namespace

// Logs on a null car and returns false, on which the callers here return without writing anything.
bool Tarn_Customization::CheckVehicle(const Car* vehicle) {
    if (vehicle) return true;
    Log::Error("Vehicle is missing!");
    return false;
}

// SaveStats and LoadStats both take their prefix from here, so a spawned copy and its source
// object share one stored setup. Two cars with the same object name share it as well. A null car
// gives an empty prefix.
std::string Tarn_Customization::KeyName(const Car* vehicle) {
    std::string name = vehicle ? vehicle->gameObject()->name : std::string();
    // Only the end of the name is compared, and the length test comes first because subtracting a
    // longer suffix from the unsigned size would wrap around. "Taxi(Clone)" becomes "Taxi", while
    // "(Clone)Taxi" stays whole.
    for (const char* suffix : {"(Clone)", " (Clone)"})
        if (name.size() >= std::strlen(suffix) &&
            name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            name.erase(name.size() - std::strlen(suffix));
    return name;
}

// Has its own null check in place of CheckVehicle, so that the message can tell the caller how to
// pass the player's car.
void Tarn_Customization::SetCustomizationMode(Car* v, bool state) {
    if (!v) {
        Log::Error(
            "Player vehicle is not selected for customization! Use "
            "Tarn_Customization.SetCustomizationMode(playerVehicle, true/false); for enabling / disabling "
            "customization mode for player vehicle.");
        return;
    }
    // The flag is inverted: customization on means the car can't be driven, and switching it off
    // always gives control back, whatever canControl was before.
    v->canControl = !state;
}

void Tarn_Customization::SetFrontCambers(Car* v, float a) {
    if (CheckVehicle(v)) Front(v, [a](TarnWheelCollider* w) { w->camber = a; });
}
// Extra rear wheels get the same camber as the rear pair.
void Tarn_Customization::SetRearCambers(Car* v, float a) {
    if (CheckVehicle(v))
        Rear(
            v, [a](TarnWheelCollider* w) { w->camber = a; }, true);
}
void Tarn_Customization::SetFrontSuspensionsTargetPos(Car* v, float t) {
    if (CheckVehicle(v)) Front(v, [t](TarnWheelCollider* w) { Target(w, t); });
}
void Tarn_Customization::SetRearSuspensionsTargetPos(Car* v, float t) {
    if (CheckVehicle(v)) Rear(v, [t](TarnWheelCollider* w) { Target(w, t); });
}
// Checks the car once and then runs both axles, so a null car logs one error instead of the two
// that calling the front and rear setters would give.
void Tarn_Customization::SetAllSuspensionsTargetPos(Car* v, float t) {
    if (!CheckVehicle(v)) return;
    Front(v, [t](TarnWheelCollider* w) { Target(w, t); });
    Rear(v, [t](TarnWheelCollider* w) { Target(w, t); });
}
void Tarn_Customization::SetFrontSuspensionsDistances(Car* v, float d) {
    if (CheckVehicle(v)) Front(v, [d](TarnWheelCollider* w) { Distance(w, d); });
}
void Tarn_Customization::SetRearSuspensionsDistances(Car* v, float d) {
    if (CheckVehicle(v))
        Rear(
            v, [d](TarnWheelCollider* w) { Distance(w, d); }, true);
}
// Changes the spring only; the damper stays at the left wheel's value. The other three spring and
// damper setters work the same way through SetPairSpring.
void Tarn_Customization::SetFrontSuspensionsSpringForce(Car* v, float x) {
    if (CheckVehicle(v)) SetPairSpring(v->FrontLeftWheelCollider, v->FrontRightWheelCollider, x, false);
}
void Tarn_Customization::SetRearSuspensionsSpringForce(Car* v, float x) {
    if (CheckVehicle(v)) SetPairSpring(v->RearLeftWheelCollider, v->RearRightWheelCollider, x, false);
}
void Tarn_Customization::SetFrontSuspensionsSpringDamper(Car* v, float x) {
    if (CheckVehicle(v)) SetPairSpring(v->FrontLeftWheelCollider, v->FrontRightWheelCollider, x, true);
}
void Tarn_Customization::SetRearSuspensionsSpringDamper(Car* v, float x) {
    if (CheckVehicle(v)) SetPairSpring(v->RearLeftWheelCollider, v->RearRightWheelCollider, x, true);
}
void Tarn_Customization::SetDrivetrainMode(Car* v, Car::WheelType m) {
    if (CheckVehicle(v)) v->wheelTypeChoise = m;
}
void Tarn_Customization::SetGearShiftingThreshold(Car* v, float x) {
    if (CheckVehicle(v)) v->gearShiftingThreshold = x;
}
// The value lives in clutchInertia and is stored under "_ClutchingThreshold", so a rename has to
// keep the setter, field and key in step.
void Tarn_Customization::SetClutchThreshold(Car* v, float x) {
    if (CheckVehicle(v)) v->clutchInertia = x;
}
void Tarn_Customization::SetCounterSteering(Car* v, bool b) {
    if (CheckVehicle(v)) v->useCounterSteering = b;
}
void Tarn_Customization::SetSteeringLimit(Car* v, bool b) {
    if (CheckVehicle(v)) v->useSteeringLimiter = b;
}
void Tarn_Customization::SetNOS(Car* v, bool b) {
    if (CheckVehicle(v)) v->useNOS = b;
}
void Tarn_Customization::SetTurbo(Car* v, bool b) {
    if (CheckVehicle(v)) v->useTurbo = b;
}
void Tarn_Customization::SetUseExhaustFlame(Car* v, bool b) {
    if (CheckVehicle(v)) v->useExhaustFlame = b;
}
void Tarn_Customization::SetRevLimiter(Car* v, bool b) {
    if (CheckVehicle(v)) v->useRevLimiter = b;
}
void Tarn_Customization::SetMaximumSpeed(Car* v, float x) {
    // Out-of-range input is pulled to the nearest limit, not refused: 500 becomes 400 and 5
    // becomes 10.
    if (CheckVehicle(v)) v->maxspeed = std::clamp(x, 10.0f, 400.0f);
}
void Tarn_Customization::SetMaximumTorque(Car* v, float x) {
    if (CheckVehicle(v)) v->maxEngineTorque = std::clamp(x, 50.0f, 50000.0f);
}
void Tarn_Customization::SetMaximumBrake(Car* v, float x) {
    // Zero is allowed here, unlike for speed and torque, and a negative value becomes 0.
    if (CheckVehicle(v)) v->brakeTorque = std::clamp(x, 0.0f, 50000.0f);
}
void Tarn_Customization::SetABS(Car* v, bool b) {
    if (CheckVehicle(v)) v->ABS = b;
}
void Tarn_Customization::SetESP(Car* v, bool b) {
    if (CheckVehicle(v)) v->ESP = b;
}
void Tarn_Customization::SetTCS(Car* v, bool b) {
    if (CheckVehicle(v)) v->TCS = b;
}
void Tarn_Customization::SetSH(Car* v, bool b) {
    if (CheckVehicle(v)) v->steeringHelper = b;
}
// One strength drives both the linear and the angular help, and setting it also switches the
// steering helper on, even for x = 0. To set a strength with the helper off, call SetSH(v, false)
// afterwards.
void Tarn_Customization::SetSHStrength(Car* v, float x) {
    if (!CheckVehicle(v)) return;
    v->steerHelperLinearVelStrength = v->steerHelperAngularVelStrength = x;
    v->steeringHelper = true;
}

// The inverse of DrivetrainName, used on stored text. The match is exact and case-sensitive, so
// "fwd" gives nullopt. A new drivetrain must be added to both functions to survive a save and
// load.
std::optional<Car::WheelType> Tarn_Customization::ParseDrivetrain(const std::string& n) {
    if (n == "FWD") return Car::WheelType::FWD;
    if (n == "RWD") return Car::WheelType::RWD;
    if (n == "AWD") return Car::WheelType::AWD;
    if (n == "BIASED") return Car::WheelType::BIASED;
    return std::nullopt;
}

const char* Tarn_Customization::DrivetrainName(Car::WheelType m) {
    switch (m) {
        case Car::WheelType::FWD:
            return "FWD";
        case Car::WheelType::RWD:
            return "RWD";
        case Car::WheelType::AWD:
            return "AWD";
        case Car::WheelType::BIASED:
            return "BIASED";
    }
    // Reached only when m holds a number outside the four cases, so the function returns a usable
    // name even then.
    return "RWD";
}

// A stat that should persist needs a line here, one in LoadStats with the same suffix, and one in
// ResetStats. Values are read as they stand on the car, without clamping.
void Tarn_Customization::SaveStats(const Car* v) {
    if (!CheckVehicle(v)) return;
    const std::string n = KeyName(v);
    auto f = [&n](std::string_view suffix, float x) {
        PlayerPrefs::SetFloat(PrefsKeys::PerCar(n, suffix), x);
    };
    auto b = [&n](std::string_view suffix, bool x) {
        Tarn_PlayerPrefsX::SetBool(PrefsKeys::PerCar(n, suffix), x);
    };
    // Camber belongs to the wrapper but distance and spring to the engine collider, hence the
    // separate null tests. A missing wheel writes no key, which leaves any value stored earlier in
    // place.
    WheelCollider* fl = Engine(v->FrontLeftWheelCollider);
    WheelCollider* rl = Engine(v->RearLeftWheelCollider);
    if (v->FrontLeftWheelCollider) f("_FrontCamber", v->FrontLeftWheelCollider->camber);
    if (v->RearLeftWheelCollider) f("_RearCamber", v->RearLeftWheelCollider->camber);
    if (fl) {
        f("_FrontSuspensionsDistance", fl->suspensionDistance);
        f("_FrontSuspensionsSpring", fl->suspensionSpring.spring);
        f("_FrontSuspensionsDamper", fl->suspensionSpring.damper);
    }
    if (rl) {
        f("_RearSuspensionsDistance", rl->suspensionDistance);
        f("_RearSuspensionsSpring", rl->suspensionSpring.spring);
        f("_RearSuspensionsDamper", rl->suspensionSpring.damper);
    }
    f("_MaximumSpeed", v->maxspeed);
    f("_MaximumBrake", v->brakeTorque);
    f("_MaximumTorque", v->maxEngineTorque);
    // The mode is stored as text, so reordering the enum does not change the meaning of saved
    // setups.
    PlayerPrefs::SetString(PrefsKeys::PerCar(n, PrefsKeys::DrivetrainModeSuffix),
                           DrivetrainName(v->wheelTypeChoise));
    f("_GearShiftingThreshold", v->gearShiftingThreshold);
    f("_ClutchingThreshold", v->clutchInertia);
    b("_CounterSteering", v->useCounterSteering);
    b("_ABS", v->ABS);
    b("_ESP", v->ESP);
    b("_TCS", v->TCS);
    b("_SH", v->steeringHelper);
    // These last four suffixes have no leading underscore. LoadStats spells them the same way, and
    // changing one side alone would lose the stored setting.
    b("NOS", v->useNOS);
    b("Turbo", v->useTurbo);
    b("ExhaustFlame", v->useExhaustFlame);
    b("RevLimiter", v->useRevLimiter);
}

// Each group of wheel values is skipped when its left wheel is missing, because that wheel
// supplies the defaults.
void Tarn_Customization::LoadStats(Car* v) {
    if (!CheckVehicle(v)) return;
    const std::string n = KeyName(v);
    if (auto* w = v->FrontLeftWheelCollider) SetFrontCambers(v, StoredFloat(n, "_FrontCamber", w->camber));
    if (auto* w = v->RearLeftWheelCollider) SetRearCambers(v, StoredFloat(n, "_RearCamber", w->camber));
    if (WheelCollider* fl = Engine(v->FrontLeftWheelCollider)) {
        SetFrontSuspensionsDistances(v, StoredFloat(n, "_FrontSuspensionsDistance", fl->suspensionDistance));
        SetFrontSuspensionsSpringForce(
            v, StoredFloat(n, "_FrontSuspensionsSpring", fl->suspensionSpring.spring));
        // Runs after the spring force without undoing it, since SetPairSpring rereads the left
        // wheel's spring, which by now holds the loaded force.
        SetFrontSuspensionsSpringDamper(
            v, StoredFloat(n, "_FrontSuspensionsDamper", fl->suspensionSpring.damper));
    }
    if (WheelCollider* rl = Engine(v->RearLeftWheelCollider)) {
        SetRearSuspensionsDistances(v, StoredFloat(n, "_RearSuspensionsDistance", rl->suspensionDistance));
        SetRearSuspensionsSpringForce(v,
                                      StoredFloat(n, "_RearSuspensionsSpring", rl->suspensionSpring.spring));
        SetRearSuspensionsSpringDamper(v,
                                       StoredFloat(n, "_RearSuspensionsDamper", rl->suspensionSpring.damper));
    }
    // The clamp also covers the default: with nothing stored and maxspeed at 450, the car ends up
    // at 400.
    SetMaximumSpeed(v, StoredFloat(n, "_MaximumSpeed", v->maxspeed));
    SetMaximumBrake(v, StoredFloat(n, "_MaximumBrake", v->brakeTorque));
    SetMaximumTorque(v, StoredFloat(n, "_MaximumTorque", v->maxEngineTorque));
    // "BIASED" reads back as it was saved; an unknown name leaves the drivetrain alone.
    const std::string drive = PlayerPrefs::GetString(PrefsKeys::PerCar(n, PrefsKeys::DrivetrainModeSuffix),
                                                     DrivetrainName(v->wheelTypeChoise));
    if (auto mode = ParseDrivetrain(drive)) v->wheelTypeChoise = *mode;
    SetGearShiftingThreshold(v, StoredFloat(n, "_GearShiftingThreshold", v->gearShiftingThreshold));
    SetClutchThreshold(v, StoredFloat(n, "_ClutchingThreshold", v->clutchInertia));
    SetCounterSteering(v, StoredBool(n, "_CounterSteering", v->useCounterSteering));
    SetABS(v, StoredBool(n, "_ABS", v->ABS));
    SetESP(v, StoredBool(n, "_ESP", v->ESP));
    SetTCS(v, StoredBool(n, "_TCS", v->TCS));
    SetSH(v, StoredBool(n, "_SH", v->steeringHelper));
    SetNOS(v, StoredBool(n, "NOS", v->useNOS));
    SetTurbo(v, StoredBool(n, "Turbo", v->useTurbo));
    SetUseExhaustFlame(v, StoredBool(n, "ExhaustFlame", v->useExhaustFlame));
    SetRevLimiter(v, StoredBool(n, "RevLimiter", v->useRevLimiter));
}

void Tarn_Customization::ResetStats(Car* v, const Car* d) {
    // Both cars are checked before the first write, so a missing default car leaves the vehicle as
    // it was.
    if (!CheckVehicle(v) || !CheckVehicle(d)) return;
    // Each wheel is copied from its own counterpart, so left and right differences in the default
    // car are kept, and the spring is copied whole, target position included.
    auto copyWheel = [](TarnWheelCollider* to, TarnWheelCollider* from) {
        if (!to || !from) return;
        to->camber = from->camber;
        if (WheelCollider* a = Engine(to), *b = Engine(from); a && b) {
            a->suspensionDistance = b->suspensionDistance;
            a->suspensionSpring = b->suspensionSpring;
        }
    };
    copyWheel(v->FrontLeftWheelCollider, d->FrontLeftWheelCollider);
    copyWheel(v->FrontRightWheelCollider, d->FrontRightWheelCollider);
    copyWheel(v->RearLeftWheelCollider, d->RearLeftWheelCollider);
    copyWheel(v->RearRightWheelCollider, d->RearRightWheelCollider);
    // Fields are assigned directly, not through the clamping setters, so the default car's numbers
    // are taken exactly.
    v->maxspeed = d->maxspeed;
    v->brakeTorque = d->brakeTorque;
    v->maxEngineTorque = d->maxEngineTorque;
    v->wheelTypeChoise = d->wheelTypeChoise;
    v->gearShiftingThreshold = d->gearShiftingThreshold;
    v->clutchInertia = d->clutchInertia;
    v->useCounterSteering = d->useCounterSteering;
    v->ABS = d->ABS;
    v->ESP = d->ESP;
    v->TCS = d->TCS;
    v->steeringHelper = d->steeringHelper;
    v->useNOS = d->useNOS;
    v->useTurbo = d->useTurbo;
    v->useExhaustFlame = d->useExhaustFlame;
    v->useRevLimiter = d->useRevLimiter;
    // Saving last replaces the stored setup, so the next LoadStats brings back these values and
    // not the ones before the reset.
    SaveStats(v);
}

}  // namespace TarnGame
