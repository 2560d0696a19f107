/*
 * Drives a wheeled vehicle from pedal and steering input to wheel torque. Update turns feed input
 * into throttle, brake, steer and clutch values and handles reverse, righting the car, damage and
 * the visible steering wheel. FixedUpdate then works out speed and engine rpm, sends torque,
 * steering and brakes to the wheels, and runs gearbox, clutch, rev limiter, turbo, fuel and heat.
 * The two paths meet in shared fields such as throttleInput, clutchInput, direction, currentGear,
 * changingGear and cutGas. Awake must resolve the wheels and remember the starting steering angle
 * before either path runs.
 */
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleMath.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CameraBase.h"
#include "vehicle/Tarn_InputFeed.h"
#include "vehicle/TransformRemap.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame {

using namespace TarnEngine;

// No preset is passed in: the car rereads the selected one from Settings, and a car with
// overrideBehavior set ignores the call.
void Tarn_Core::SetBehavior(Tarn_CarController* car) {
    if (car) car->CheckBehavior();
}

// ---------------------------------------------------------------- properties

const std::vector<TarnWheelCollider*>& Tarn_CarController::allWheelColliders() {
    // The cache is filled on first use and searched again while it is empty, so clearing the
    // vector is how Awake and Clone force a fresh lookup.
    if (_allWheelColliders.empty())
        _allWheelColliders = gameObject()->GetComponentsInChildren<TarnWheelCollider>(true);
    return _allWheelColliders;
}

Rigidbody* Tarn_CarController::rigid() {
    if (!_rigid) _rigid = gameObject()->GetComponent<Rigidbody>();
    return _rigid.Get();
}

// Returns a usable gear for an index outside the list by clamping it to the ends. With no gears at
// all it gives a zero gear, which makes the ratio terms in EngineStep and WheelsStep vanish
// instead of reading past the vector.
const Tarn_CarController::Gear& Tarn_CarController::CurrentGear() const {
    static const Gear none{0, 0, 0};
    if (gears.empty()) return none;
    int g = currentGear < 0
                ? 0
                : (currentGear >= static_cast<int>(gears.size()) ? static_cast<int>(gears.size()) - 1
                                                                 : currentGear);
    return gears[static_cast<size_t>(g)];
}

// The dot product keeps the sign: positive when rolling forwards, negative backwards, and 0 for a
// pure sideways slide or without a body. The field speed is a plain length and cannot tell these
// apart.
float Tarn_CarController::localForwardVelocity() {
    Rigidbody* rb = rigid();
    return rb ? glm::dot(rb->velocity(), transform()->forward()) : 0.0f;
}

// ---------------------------------------------------------------- engine on and off

void Tarn_CarController::StartEngine() {
    // engineRunning turns true only after the routine's first wait of one second, so the car is
    // still off when this returns.
    if (!engineRunning) StartRoutine(StartEngineRoutine());
}

void Tarn_CarController::StartEngine(bool instantStart) {
    if (instantStart) {
        // Both fields must be set together, because InputStep switches engineRunning off again
        // whenever fuelInput is 0 or less.
        fuelInput = 1;
        engineRunning = true;
    } else {
        StartRoutine(StartEngineRoutine());
    }
}

void Tarn_CarController::KillEngine() {
    // Zero fuelInput also makes the rpm target in EngineStep zero, so the engine runs down
    // gradually instead of stopping dead.
    fuelInput = 0;
    engineRunning = false;
}

void Tarn_CarController::KillOrStartEngine() {
    if (engineRunning)
        KillEngine();
    else
        StartEngine();
}

void Tarn_CarController::SetEngine(bool state) {
    if (state)
        StartEngine();
    else
        KillEngine();
}

Routine Tarn_CarController::StartEngineRoutine() {
    // Reached through StartEngine(false) on a running engine; the routine then only waits and
    // changes nothing.
    if (engineRunning) {
        co_await WaitForSeconds(1);
        co_return;
    }
    co_await WaitForSeconds(1);
    // No wait may come between these two lines, or an InputStep in the gap would see fuelInput
    // still at 0 and stop the engine again.
    engineRunning = true;
    fuelInput = 1;
    co_await WaitForSeconds(1);
}

// ---------------------------------------------------------------- gears

void Tarn_CarController::GearShiftUp() {
    if (currentGear < static_cast<int>(gears.size()) - 1 && !changingGear) {
        // Reverse is stored as currentGear 0 with direction -1, so the step up from reverse is
        // gear 0, not gear 1.
        if (direction == -1)
            ChangeGear(0);
        else
            ChangeGear(currentGear + 1);
    }
}

void Tarn_CarController::GearShiftDown() {
    // From gear 0 this asks for -1, which ChangeGearRoutine takes as reverse.
    if (currentGear >= 0) ChangeGear(currentGear - 1);
}

// Accepts -1 for reverse up to the last index of gears; other numbers are ignored without a
// message.
void Tarn_CarController::GearShiftTo(int gear) {
    if (gear < -1 || gear >= static_cast<int>(gears.size())) return;
    if (gear == currentGear) return;
    ChangeGear(gear);
}

void Tarn_CarController::ChangeGear(int gear) {
    StartRoutine(ChangeGearRoutine(gear));
}

// Holds changingGear for gearShiftingDelay seconds and only then writes the new gear. Meanwhile
// InputStep keeps the throttle at zero, and the automatic paths start no further shift.
Routine Tarn_CarController::ChangeGearRoutine(int gear) {
    changingGear = true;
    if (Settings::Instance()->useTelemetry) Log::Info("Shifted to: " + std::to_string(gear));
    co_await WaitForSeconds(gearShiftingDelay);
    // currentGear never becomes negative here, as it is used as an index; reverse is told apart by
    // direction alone.
    if (gear == -1)
        currentGear = 0;
    else
        currentGear = gear;
    // Direction 0 multiplies the motor torque in WheelsStep to zero, so no gear drives the wheels
    // in neutral.
    if (NGear)
        direction = 0;
    else
        direction = gear == -1 ? -1 : 1;
    changingGear = false;
}

// Row n - 1 holds the n ratios of an n-speed gearbox, from the shortest gear to the longest.
// DefaultRatio(4, 1) gives 1.62; a count outside 1 to 8 or an index outside the row gives 0.
float Tarn_CarController::DefaultRatio(int n, int i) {
    static const std::vector<std::vector<float>> table = {
        {1.0f},
        {2.0f, 1.0f},
        {2.0f, 1.5f, 1.0f},
        {2.86f, 1.62f, 1.0f, 0.72f},
        {4.23f, 2.52f, 1.66f, 1.22f, 1.0f},
        {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f},
        {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f},
        {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f},
    };
    if (n < 1 || n > 8 || i < 0 || i >= n) return 0;
    return table[static_cast<size_t>(n - 1)][static_cast<size_t>(i)];
}

// Splits maxspeed evenly over the gears and places each upshift speed at gearShiftingThreshold of
// that share. With maxspeed 240, four gears and a threshold of 0.75, the second gear tops out at
// 120 and shifts up at 90. Existing gears are replaced, and a negative totalGears counts as none.
void Tarn_CarController::InitGears() {
    const int n = totalGears < 0 ? 0 : totalGears;
    gears.assign(static_cast<size_t>(n), Gear{});
    for (int i = 0; i < n; ++i) {
        int maxSp = static_cast<int>(maxspeed / n * (i + 1));
        int target = static_cast<int>(Mathf::Clamp01(static_cast<float>(i + 1) / n) * maxspeed *
                                      Mathf::Clamp01(gearShiftingThreshold));
        gears[static_cast<size_t>(i)].SetGear(DefaultRatio(n, i), maxSp, target);
    }
}

// Builds the curve from three points: half torque at idle, full torque at the peak rpm and two
// thirds at the redline. A maxEngineTorque of 300 gives 150, 300 and 200.
void Tarn_CarController::ReCreateEngineTorqueCurve() {
    engineTorqueCurve = AnimationCurve::Smooth({{minEngineRPM, maxEngineTorque / 2},
                                                {maxEngineTorqueAtRPM, maxEngineTorque},
                                                {maxEngineRPM, maxEngineTorque / 1.5f}});
    // FixedUpdate compares the live settings with these copies; without the update it would
    // rebuild the curve on every physics step.
    oldEngineTorque = maxEngineTorque;
    oldMaxTorqueAtRPM = maxEngineTorqueAtRPM;
    oldMinEngineRPM = minEngineRPM;
    oldMaxEngineRPM = maxEngineRPM;
}

// Collects every broken rule instead of stopping at the first, so an empty result means the four
// values fit together. Equal values count as wrong in the ordering checks.
std::vector<std::string> Tarn_CarController::IncorrectConfiguration(float minRPM, float maxRPM, float downRPM,
                                                                    float upRPM) {
    std::vector<std::string> out;
    if (minRPM >= maxRPM) {
        out.push_back("Min engine rpm must be lower than max engine rpm!");
        out.push_back("Max engine rpm must be higher than min engine rpm!");
    }
    if (downRPM >= upRPM) {
        out.push_back("Gear shift down rpm must be lower than gear shift up rpm!");
        out.push_back("Gear shift up rpm must be higher than gear shift down rpm!");
    }
    if (minRPM >= downRPM) out.push_back("Gear shift down rpm must be higher than min engine rpm!");
    // The condition compares against the redline, so the message names it.
    if (maxRPM <= upRPM) out.push_back("Gear shift up rpm must be lower than max engine rpm!");
    // A gap of exactly 3000 passes: 1000 and 4000 are accepted, 1000 and 3999 are not.
    if (std::abs(maxRPM) - std::abs(minRPM) < 3000)
        out.push_back("Max and min engine rpms are too close to each other!");
    if (std::abs(upRPM) - std::abs(downRPM) < 1000)
        out.push_back("Gear shift up and down rpms are too close to each other!");
    return out;
}

// ---------------------------------------------------------------- behaviour preset

void Tarn_CarController::CheckBehavior() {
    // Lets a car keep its own tuning whatever preset is selected. Awake, the preset event and
    // Tarn_Core all come through here, so this one check covers them.
    if (overrideBehavior) return;
    const Settings::BehaviorType* b = Settings::Instance()->selectedBehaviorType();
    if (!b) return;
    // Switches are overwritten outright, while the numeric tuning below is only pulled into the
    // preset's range, so a value already inside it survives. The clamped result is stored: a
    // factor cut from 0.8 to 0.5 stays 0.5 under a later preset that would allow 0.8.
    steeringHelper = b->steeringHelper;
    tractionHelper = b->tractionHelper;
    angularDragHelper = b->angularDragHelper;
    useSteeringLimiter = b->limitSteering;
    useSteeringSensitivity = b->steeringSensitivity;
    useCounterSteering = b->counterSteering;
    ABS = b->ABS;
    ESP = b->ESP;
    TCS = b->TCS;
    steeringType = b->steeringType;
    if (steeringType == SteeringType::Curve) steerAngleCurve = b->steeringCurve;
    steeringSensitivityFactor =
        Clampf(steeringSensitivityFactor, b->steeringSensitivityMinimum, b->steeringSensitivityMaximum);
    highspeedsteerAngle =
        Clampf(highspeedsteerAngle, b->highSpeedSteerAngleMinimum, b->highSpeedSteerAngleMaximum);
    highspeedsteerAngleAtspeed = Clampf(highspeedsteerAngleAtspeed, b->highSpeedSteerAngleAtspeedMinimum,
                                        b->highSpeedSteerAngleAtspeedMaximum);
    counterSteeringFactor =
        Clampf(counterSteeringFactor, b->counterSteeringMinimum, b->counterSteeringMaximum);
    steerHelperAngularVelStrength =
        Clampf(steerHelperAngularVelStrength, b->steerHelperAngularVelStrengthMinimum,
               b->steerHelperAngularVelStrengthMaximum);
    steerHelperLinearVelStrength =
        Clampf(steerHelperLinearVelStrength, b->steerHelperLinearVelStrengthMinimum,
               b->steerHelperLinearVelStrengthMaximum);
    tractionHelperStrength =
        Clampf(tractionHelperStrength, b->tractionHelperStrengthMinimum, b->tractionHelperStrengthMaximum);
    angularDragHelperStrength =
        Clampf(angularDragHelperStrength, b->angularDragHelperMinimum, b->angularDragHelperMaximum);
    // The anti-roll values have only a lower bound, so a stiffer car keeps its setting.
    antiRollFrontHorizontal = std::max(antiRollFrontHorizontal, b->antiRollFrontHorizontalMinimum);
    antiRollRearHorizontal = std::max(antiRollRearHorizontal, b->antiRollRearHorizontalMinimum);
    gearShiftingDelay = Clampf(gearShiftingDelay, 0, b->gearShiftingDelayMaximum);
    // InputStep adds this to the steering target, so a correction left from the previous preset
    // would go on turning the wheels.
    counterSteerInput = 0;
    if (Rigidbody* rb = rigid()) rb->angularDrag = b->angularDrag;
}

void Tarn_CarController::PreviewSmokeParticle(bool state) {
    canControl = state;
    permanentGas = state;
    // Forces do not move a kinematic body, so the car stays in place while state is true, and
    // ResetStep leaves it alone as well.
    if (Rigidbody* rb = rigid()) rb->SetIsKinematic(state);
}

// Keeps only the heading, drops pitch and roll, and lifts the car by 3 units so that it does not
// turn over inside the ground. Spin is cleared, but linear velocity is left as it was.
void Tarn_CarController::ResetUpright() {
    Vec3 e = transform()->eulerAngles();
    Vec3 p = transform()->position() + Vec3(0, 3, 0);
    Quat q = Quaternion::Euler(0, e.y, 0);
    if (Rigidbody* rb = rigid()) {
        rb->SetPosition(p);
        rb->SetRotation(q);
        rb->SetAngularVelocity(Vec3(0));
    }
    // The transform is set along with the body so that both hold the same pose, and a car without
    // a Rigidbody is still moved.
    transform()->SetPositionAndRotation(p, q);
}

// ---------------------------------------------------------------- lifecycle

void Tarn_CarController::ResolveWheels() {
    auto& all = allWheelColliders();
    auto pick = [&](TarnWheelCollider*& slot, TarnWheelCollider::Place place) {
        bool mine = false;
        // A slot is kept only if it points at one of this car's own wheels. In a clone the copied
        // slots still point at the source car, so they fail this test and are picked again by
        // place. The old pointer is only compared, never followed.
        for (auto* w : all) mine = mine || w == slot;
        if (slot && mine) return;
        slot = nullptr;
        for (auto* w : all)
            if (w->place == place) {
                slot = w;
                return;
            }
    };
    pick(FrontLeftWheelCollider, TarnWheelCollider::Place::FrontLeft);
    pick(FrontRightWheelCollider, TarnWheelCollider::Place::FrontRight);
    pick(RearLeftWheelCollider, TarnWheelCollider::Place::RearLeft);
    pick(RearRightWheelCollider, TarnWheelCollider::Place::RearRight);
    // Rebuilt from scratch, as a second call would otherwise append the same wheels twice. The
    // order is that of the wheel search, and Awake pairs it by index with
    // ExtraRearWheelsTransform.
    ExtraRearWheelsCollider.clear();
    for (auto* w : all)
        if (w->place == TarnWheelCollider::Place::ExtraRear) ExtraRearWheelsCollider.push_back(w);
}

// Copies all fields, then drops what is tied to the source object: cached components, event
// listeners, subscriptions and effect lists. Wheel slots and transforms are still the source's at
// this point; the copy's Awake redirects them.
std::unique_ptr<Component> Tarn_CarController::Clone() const {
    auto c = std::make_unique<Tarn_CarController>(*this);
    c->_allWheelColliders.clear();
    c->_rigid.Reset();
    c->LandedOnGround = Event<>{};
    c->OnDamageCollision = Event<Tarn_CarController*, const Collision&>{};
    // The list is cleared without calling its entries, because they carry the source car's
    // subscription ids and running them would cut off the source's input.
    c->_unsubs.clear();
    c->_behaviorSub = 0;
    c->contactSparkeList.clear();
    c->scratchSparkeList.clear();
    c->allContactParticles = nullptr;
    c->velocityDirection = c->steeringDirection = nullptr;
    c->stepTrace = nullptr;
    // Lets the copy raise LandedOnGround for its own first contact.
    c->_firstLand = false;
    c->damage.Reset();  // the copy collects its own meshes, parts and wheels at its first hit
    return c;
}

void Tarn_CarController::Awake() {
    // Pointers to the fields are used so that RemapInto can replace the references themselves.
    // This has to precede the wheelModel assignments below, which hand these transforms to the
    // wheels.
    for (Transform** t : {&FrontLeftWheelTransform, &FrontRightWheelTransform, &RearLeftWheelTransform,
                          &RearRightWheelTransform, &COM, &SteeringWheel})
        RemapInto(*t, transform());
    for (auto& t : ExtraRearWheelsTransform) RemapInto(t, transform());
    _allWheelColliders.clear();
    Settings* settings = Settings::Instance();
    if (Rigidbody* rb = rigid()) rb->maxAngularVelocity = settings->maxAngularVelocity;
    gearShiftingThreshold = Clampf(gearShiftingThreshold, 0.25f, 1.0f);
    if (engineInertia > 0.4f)
        engineInertia = 0.15f;  // as the tuning tools expect: not 0.4
    else if (engineInertia < 0.02f)
        engineInertia = 0.02f;
    // Recording the current values keeps the first FixedUpdate from seeing a change and replacing
    // a curve that was set up by hand.
    oldEngineTorque = maxEngineTorque;
    oldMaxTorqueAtRPM = maxEngineTorqueAtRPM;
    oldMinEngineRPM = minEngineRPM;
    oldMaxEngineRPM = maxEngineRPM;
    if (engineTorqueCurve.empty()) ReCreateEngineTorqueCurve();
    if (auto* wc = gameObject()->GetComponentInChildren<WheelCollider>(true))
        wc->ConfigureVehicleSubsteps(configureVehicleSubsteps.speedThreshold,
                                     configureVehicleSubsteps.stepsBelowThreshold,
                                     configureVehicleSubsteps.stepsAboveThreshold);
    ResolveWheels();
    auto model = [](TarnWheelCollider* w, Transform* t) {
        if (w && t) w->wheelModel = t;
    };
    model(FrontLeftWheelCollider, FrontLeftWheelTransform);
    model(FrontRightWheelCollider, FrontRightWheelTransform);
    model(RearLeftWheelCollider, RearLeftWheelTransform);
    model(RearRightWheelCollider, RearRightWheelTransform);
    for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i)
        model(ExtraRearWheelsCollider[i], ExtraRearWheelsTransform[i]);
    // EngineStep overwrites steerAngle on every physics step, so the configured angle is saved
    // here. The Constant and Simple modes and the steering speed in InputStep all work from this
    // copy.
    orgSteerAngle = steerAngle;
    if (!allContactParticles) allContactParticles = GameObject::Create("All Contact Particles", gameObject());
    if (!overrideBehavior) CheckBehavior();
    // Sets the running state directly, without the one-second delay of StartEngineRoutine.
    if (settings->runEngineAtAwake || externalController) {
        engineRunning = true;
        fuelInput = 1;
    }
    // Comes after CheckBehavior so that a curve from the preset wins. The fallback maps speed in
    // km/h to degrees: 40 at rest, 7 at 120 and 5 at 200.
    if (steerAngleCurve.empty()) steerAngleCurve = AnimationCurve::Flat({{0, 40}, {120, 7}, {200, 5}});
}

void Tarn_CarController::SubscribeCommands() {
    // Wraps a handler so that the two flags are tested when the event fires, not when it is
    // subscribed. A car that gains or loses control later needs no new subscription.
    auto guard = [this](auto fn) {
        return [this, fn](auto... args) {
            if (canControl && !externalController) fn(args...);
        };
    };
    // Subscribes and stores the matching undo in one go, so UnsubscribeCommands needs no list of
    // events of its own.
    auto add = [this](auto& ev, auto handler) {
        SubscriptionId id = ev.Subscribe(handler);
        _unsubs.push_back([&ev, id] { ev.Unsubscribe(id); });
    };
    add(Tarn_InputFeed::OnStartStopEngine, guard([this] {
            if (engineRunning)
                KillEngine();
            else
                StartEngine();
        }));
    add(Tarn_InputFeed::OnLowBeamHeadlights, guard([this] { lowBeamHeadLightsOn = !lowBeamHeadLightsOn; }));
    add(Tarn_InputFeed::OnHighBeamHeadlights,
        guard([this] { highBeamHeadLightsOn = !highBeamHeadLightsOn; }));
    // Pressing the same side again turns the indicator off, while pressing it during another mode
    // switches straight over.
    add(Tarn_InputFeed::OnIndicatorLeft, guard([this] {
            indicatorsOn = indicatorsOn == IndicatorsOn::Left ? IndicatorsOn::Off : IndicatorsOn::Left;
        }));
    add(Tarn_InputFeed::OnIndicatorRight, guard([this] {
            indicatorsOn = indicatorsOn == IndicatorsOn::Right ? IndicatorsOn::Off : IndicatorsOn::Right;
        }));
    add(Tarn_InputFeed::OnIndicatorHazard, guard([this] {
            indicatorsOn = indicatorsOn == IndicatorsOn::All ? IndicatorsOn::Off : IndicatorsOn::All;
        }));
    add(Tarn_InputFeed::OnGearShiftUp, guard([this] { GearShiftUp(); }));
    add(Tarn_InputFeed::OnGearShiftDown, guard([this] { GearShiftDown(); }));
    // Only the flag changes here. The clutch code opens the clutch for it, and direction follows
    // at the next completed shift.
    add(Tarn_InputFeed::OnNGear, guard([this](bool state) { NGear = state; }));
    add(Tarn_InputFeed::OnTrailerDetach, guard([this] { DetachTrailer(); }));
    // Not wrapped in guard, so parked and externally driven cars take on a new preset too.
    _behaviorSub = SceneManagerController::OnBehaviorChanged.Subscribe([this] { CheckBehavior(); });
}

void Tarn_CarController::DetachTrailer() {
    if (TruckTrailer* trailer = attachedTrailer.Get()) trailer->DetachTrailer();
}

// Runs from both OnDisable and OnDestroy. Emptying the list and zeroing the id make the second
// call do nothing.
void Tarn_CarController::UnsubscribeCommands() {
    for (auto& u : _unsubs) u();
    _unsubs.clear();
    if (_behaviorSub) SceneManagerController::OnBehaviorChanged.Unsubscribe(_behaviorSub);
    _behaviorSub = 0;
}

Routine Tarn_CarController::SpawnRoutine() {
    // externalController is read after the wait, so code that spawns a car can still set it during
    // the same frame.
    co_await EndOfFrame();
    if (!externalController) OnCarPlayerSpawned.Raise(this);
}

void Tarn_CarController::OnEnable() {
    // A flag left true from an unfinished shift would hold the throttle at zero and block the
    // automatic gearbox.
    changingGear = false;
    currentGear = 0;
    StartRoutine(SpawnRoutine());
    SubscribeCommands();
}

void Tarn_CarController::OnDisable() {
    UnsubscribeCommands();
}

void Tarn_CarController::OnDestroy() {
    UnsubscribeCommands();
    OnCarPlayerDestroyed.Raise(this);
    // The loop walks a copy of the child list, because SetParent removes entries from the real
    // one.
    if (canControl) {
        // A driving camera parented to the car survives it.
        for (auto* t : std::vector<Transform*>(transform()->children()))
            if (t->gameObject()->GetComponent<Tarn_CameraBase>()) t->SetParent(nullptr, true);
    }
}

// ---------------------------------------------------------------- every frame

void Tarn_CarController::Update() {
    // Comes first because the steps below read the values it sets. AutoReverseStep especially
    // needs a throttle computed for the current direction: the zero left from a shift would look
    // like a released pedal and take the car out of reverse at once.
    InputStep();
    AutoReverseStep();
    ResetStep();
    if (useDamage) {
        damage.CheckRepair();
        damage.CheckDamage();
    }
    SteeringWheelStep();
    indicatorTimer += Time::deltaTime();
    LaunchStep();
    DriftStep();
}

// Picks the input source by state: the feed for a controlled car, parked values for one without
// control, and whatever was set from outside for an external controller. The fuel check and the
// clamps at the end apply to all three.
void Tarn_CarController::InputStep() {
    const bool automatic = automaticGear();
    if (canControl && !externalController) {
        inputs = Tarn_InputFeed::GetInputs();
        const bool manualPedals = !automatic || semiAutomaticGear;
        if (manualPedals) {
            throttleInput = (changingGear || cutGas) ? 0 : inputs.throttleInput;
            brakeInput = Mathf::Clamp01(inputs.brakeInput);
        } else {
            // In automatic mode the pedals swap roles unless direction is 1, so in reverse the
            // brake pedal drives the car and the throttle pedal brakes it. Manual and
            // semi-automatic modes never swap them.
            if (changingGear || cutGas)
                throttleInput = 0;
            else if (direction == 1)
                throttleInput = std::max(inputs.throttleInput, inputs.boostInput);
            else
                throttleInput = inputs.brakeInput;
            throttleInput = Mathf::Clamp01(throttleInput);
            if (cutGas)
                brakeInput = 0;
            else
                brakeInput = Mathf::Clamp01(direction == 1 ? inputs.brakeInput : inputs.throttleInput);
        }
        const float target = inputs.steerInput + counterSteerInput;
        if (useSteeringSensitivity) {
            float ratio = orgSteerAngle != 0 ? steerAngle / orgSteerAngle : 0;
            // Steering moves faster when speed has reduced the angle. With steerAngle 20 of an
            // original 40 the ratio is 0.5 and the rate 7.5; at factor 1 and a frame of 0.02 s,
            // steerInput moves by at most 0.15.
            float maxDelta = Time::deltaTime() * steeringSensitivityFactor * Mathf::Lerp(10, 5, ratio);
            steerInput = Mathf::MoveTowards(steerInput, target, maxDelta);
        } else {
            steerInput = target;
        }
        SteeringLimiter();
        handbrakeInput = inputs.handbrakeInput;
        boostInput = inputs.boostInput;
        // An H-shifter writes gear and direction directly, so these changes skip the delay and
        // throttle cut of ChangeGearRoutine.
        if (Tarn_InputFeed::logitechHShifterUsed) {
            const int g = inputs.gearInput;
            // The shifter's gate numbers only what the gearbox has: −2 neutral, −1 reverse, 0.. gears.
            if (g < -2 || g >= static_cast<int>(gears.size())) {
                // Remembers the last bad number so that a lever held there logs one line instead
                // of one per frame.
                if (_loggedBadGearInput != g) {
                    _loggedBadGearInput = g;
                    Log::Warning("H-shifter gear " + std::to_string(g) + " does not exist on " +
                                 gameObject()->name + "; gear kept");
                }
            } else if (g == -1) {
                currentGear = 0;
                direction = -1;
                NGear = false;
            } else if (g == -2) {
                currentGear = 0;
                direction = 1;
                NGear = true;
            } else {
                currentGear = g;
                direction = 1;
                NGear = false;
            }
        }
        // With the automatic clutch this field belongs to ClutchStep, so the pedal must not
        // overwrite it.
        if (!useAutomaticClutch()) clutchInput = NGear ? 1.0f : inputs.clutchInput;
    } else if (!externalController) {
        // A car nobody controls is held by the handbrake with all pedals released.
        throttleInput = brakeInput = steerInput = boostInput = 0;
        handbrakeInput = 1;
    }
    // This is where an engine cut by KillEngine or an empty tank in FuelStep actually stops.
    if (fuelInput <= 0) {
        throttleInput = 0;
        engineRunning = false;
    }
    // Repeated here because an external controller's throttle has not passed through the branches
    // above.
    if (changingGear || cutGas) throttleInput = 0;
    throttleInput = Mathf::Clamp01(throttleInput);
    brakeInput = Mathf::Clamp01(brakeInput);
    boostInput = Mathf::Clamp01(boostInput);
    handbrakeInput = Mathf::Clamp01(handbrakeInput);
    steerInput = Clampf(steerInput, -1, 1);
}

void Tarn_CarController::AutoReverseStep() {
    const bool shifter = Tarn_InputFeed::logitechHShifterUsed;
    const float vf = localForwardVelocity();
    const bool automatic = automaticGear();
    // Holding the brake almost fully below 1 m/s selects reverse. After the shift the same pedal
    // feeds throttleInput, so keeping it down drives backwards, and letting it go below 0.1
    // returns to gear 0 through the second branch.
    if (brakeInput > 0.9f && vf < 1 && canGoReverseNow && automatic && !semiAutomaticGear && !changingGear &&
        direction != -1 && !shifter) {
        ChangeGear(-1);
    } else if (throttleInput < 0.1f && vf > -1 && direction == -1 && !changingGear && automatic &&
               !semiAutomaticGear && !shifter) {
        ChangeGear(0);
    }
}

void Tarn_CarController::ResetStep() {
    Rigidbody* rb = rigid();
    if (!rb) return;
    const float roll = transform()->eulerAngles().z;
    // Kinematic bodies are left out, since they are being held in place on purpose or moved by
    // other code.
    if (speed < kAutoResetMaxSpeedKmh && !rb->isKinematic() && Settings::Instance()->autoReset &&
        roll > kAutoResetRollMinDeg && roll < kAutoResetRollMaxDeg) {
        resetTime += Time::deltaTime();
        if (resetTime > kAutoResetDelay) {
            ResetUpright();
            resetTime = 0;
        }
    }
}

void Tarn_CarController::SteeringWheelStep() {
    if (!SteeringWheel) return;
    if (Quaternion::EulerAngles(orgSteeringWheelRot) == Vec3(0) || orgSteeringWheelRot == Quat(0, 0, 0, 0))
        orgSteeringWheelRot = SteeringWheel->localRotation();
    // At half steering with steerAngle 40 and a multiplier of 3 this gives -60 degrees; the minus
    // sets the turning direction of the model.
    const float deg = steerInput * steerAngle * -steeringWheelAngleMultiplier;
    Vec3 axis = steeringWheelRotateAround == SteeringWheelRotateAround::XAxis   ? Vec3(1, 0, 0)
                : steeringWheelRotateAround == SteeringWheelRotateAround::YAxis ? Vec3(0, 1, 0)
                                                                                : Vec3(0, 0, 1);
    // With the turn on the right of the product, it acts about the steering wheel's own axis and
    // not its parent's.
    SteeringWheel->SetLocalRotation(orgSteeringWheelRot * Quaternion::AngleAxis(deg, axis));
}

// Keeps a 0 to 1 measure of how long the throttle has been held. Full throttle fills it in one
// second, half throttle in two, and release drains it in one. ClutchStep begins to close the
// clutch in gear 0 once it reaches 0.25.
void Tarn_CarController::LaunchStep() {
    if (throttleInput >= 0.1f)
        launched += throttleInput * Time::deltaTime();
    else
        launched -= Time::deltaTime();
    launched = Mathf::Clamp01(launched);
}

// Averages the sideways slip of the rear wheels that exist. Slips of 0.4 and 0.2 give 0.3, which
// is over the 0.25 limit, so the car is drifting with an angle of 0.225 if it goes faster than 10
// km/h.
void Tarn_CarController::DriftStep() {
    float s = 0;
    int n = 0;
    for (auto* w : {RearLeftWheelCollider, RearRightWheelCollider})
        if (w) {
            s += w->wheelSlipAmountSideways;
            ++n;
        }
    s = n ? s / n : 0;
    if (std::abs(s) > 0.25f) {
        driftingNow = true;
        driftAngle = speed > 10 ? 0.75f * s : 0;
    } else {
        driftingNow = false;
        driftAngle = 0;
    }
}

// ---------------------------------------------------------------- every physics step

void Tarn_CarController::FixedUpdate() {
    Rigidbody* rb = rigid();
    Trace("CenterOfMass");
    if (rb && COM) {
        // Read from the local poses: a round trip through world space gives a slightly different
        // value every step as the car moves, and each change rebuilds the physics body.
        const Vec3 local = COM->PositionIn(transform());
        if (local != rb->centerOfMass() || rb->comAuto()) rb->SetCenterOfMass(local);
    }
    Trace("TorqueCurve");
    // A changed torque rebuilds the curve only with autoGenerateEngineRPMCurve on, whereas a
    // change to any of the three rpm limits always does.
    if ((autoGenerateEngineRPMCurve && oldEngineTorque != maxEngineTorque) ||
        oldMaxTorqueAtRPM != maxEngineTorqueAtRPM || oldMinEngineRPM != minEngineRPM ||
        oldMaxEngineRPM != maxEngineRPM)
        ReCreateEngineTorqueCurve();
    Trace("Gears");
    if (gears.empty()) {
        Log::Info("Gear can not be 0! Recreating gears...");
        InitGears();
    }
    Trace("PoweredWheels");
    // Counted anew each step, so switching canPower on a wheel shares out the torque correctly
    // from the next step on.
    poweredWheels = 0;
    for (auto* w : allWheelColliders())
        if (w->canPower) ++poweredWheels;
    Trace("Engine");
    EngineStep();
    Trace("Wheels");
    WheelsStep();
    // Without control there are no automatic shifts, and clutchInput keeps its last value.
    if (canControl) {
        Trace("GearBox");
        GearBoxStep();
        Trace("Clutch");
        ClutchStep();
    }
    Trace("AntiRoll");
    AntiRollBars();
    Trace("Grounded");
    GroundedStep();
    Trace("RevLimiter");
    RevLimiterStep();
    Trace("Turbo");
    TurboStep();
    Trace("Nitrous");
    NosStep();
    if (useFuelConsumption) {
        Trace("Fuel");
        FuelStep();
    }
    if (useEngineHeat) {
        Trace("Heat");
        HeatStep();
    }
    if (steeringHelper) {
        Trace("SteerHelper");
        SteerHelper();
    }
    if (tractionHelper) {
        Trace("TractionHelper");
        TractionHelper();
    }
    if (angularDragHelper) {
        Trace("AngularDragHelper");
        AngularDragHelper();
    }
    if (ESP) {
        Trace("ESP");
        ESPCheck();
    }
    Trace("RelativeTorque");
    RelativeTorque();
    Trace("DownForce");
    DownForce();
}

// Relies on poweredWheels counted earlier in FixedUpdate. Absolute values are summed so that
// wheels spinning in opposite directions do not cancel out, and the floor of 1 avoids dividing by
// zero.
float Tarn_CarController::MeanWheelRpm() {
    float sum = 0;
    for (auto* w : allWheelColliders())
        if (w->canPower)
            if (auto* wc = w->wheelCollider()) sum += std::abs(wc->rpm());
    return sum / std::max(poweredWheels, 1);
}

void Tarn_CarController::EngineStep() {
    const float dt = Time::fixedDeltaTime();
    Rigidbody* rb = rigid();
    speed = rb ? glm::length(rb->velocity()) * kKmhPerMs : 0;
    switch (steeringType) {
        case SteeringType::Constant:
            steerAngle = orgSteerAngle;
            break;
        case SteeringType::Simple:
            steerAngle =
                Mathf::Lerp(orgSteerAngle, highspeedsteerAngle,
                            highspeedsteerAngleAtspeed != 0 ? speed / highspeedsteerAngleAtspeed : 1);
            break;
        case SteeringType::Curve:
            steerAngle = steerAngleCurve.Evaluate(speed);
            break;
    }
    const float meanRpm = MeanWheelRpm();
    _lastMeanWheelRpm = meanRpm;
    // clutchInput 1 means disconnected: rpm then follows the throttle from idle upwards. At 0 it
    // follows the wheels: idle 800, final ratio 3, gear ratio 2 and 500 wheel rpm give 3800. Zero
    // fuelInput pulls the whole target to 0.
    const float target = fuelInput * (minEngineRPM +
                                      (maxEngineRPM + kEngineOverrunRpm - minEngineRPM) *
                                          Mathf::Clamp01(clutchInput * throttleInput) +
                                      (1 - clutchInput) * finalRatio * meanRpm * CurrentGear().maxRatio);
    // The lag time grows with engineInertia and the open clutch; the Lerp makes the clutch matter
    // more as rpm nears the maximum.
    const float T =
        engineInertia * (1 + clutchInput / kClutchInertiaDivisor) *
        Mathf::Lerp(1, Clampf(clutchInput, kLagClutchFloor, 1), Mathf::Clamp01(engineRPM / maxEngineRPM)) *
        kLagScale;
    const float x = 2 * dt / std::max(T, 1e-4f);
    // The fraction is the share of the distance to target that remains after this step. It is 1
    // for x = 0 and shrinks as x grows; with positive constants it stays between 0 and 1, so the
    // rpm cannot overshoot.
    engineRPMRaw =
        target + (engineRPMRaw - target) * (1 + x) / (1 + x + kLagStepC2 * x * x + kLagStepC3 * x * x * x);
    engineRPMRaw = Clampf(engineRPMRaw, 0, maxEngineRPM + kEngineOverrunRpm);
    // A second smoothing for the rpm that the rest of the code reads. It follows more slowly with
    // the clutch open, and the clamp to 1 keeps a long step from overshooting.
    engineRPM = Mathf::Lerp(
        engineRPM, engineRPMRaw,
        Mathf::Clamp01(dt * Clampf(1 - clutchInput, kRpmSmoothingClutchFloor, 1) * kRpmSmoothingRate));
    // Without autoReverse, braking while rolling forwards locks reverse. The driver must ease the
    // brake below 0.5 at under 5 km/h to unlock it, so braking to a halt does not run straight
    // into reversing.
    if (autoReverse()) {
        canGoReverseNow = true;
    } else if (brakeInput < 0.5f && speed < 5) {
        canGoReverseNow = true;
    } else if (brakeInput > 0 && localForwardVelocity() > 1) {
        canGoReverseNow = false;
    }
}

void Tarn_CarController::WheelsStep() {
    const float torqueAtRpm = engineTorqueCurve.Evaluate(engineRPM);
    const float ratio = CurrentGear().maxRatio;
    for (auto* w : allWheelColliders()) {
        // Engine torque goes through both ratios and is shared among the powered wheels. 300 at
        // ratio 2 and final ratio 3 over two wheels gives 900 each at full throttle with the
        // clutch closed; full boost doubles it, and direction -1 reverses it.
        if (w->canPower)
            w->ApplyMotorTorque(throttleInput * w->powerMultiplier * direction * (1 - clutchInput) *
                                (1 + boostInput) * torqueAtRpm * ratio * finalRatio /
                                std::max(poweredWheels, 1));
        if (w->canSteer) w->ApplySteering(steerInput * w->steeringMultiplier, steerAngle);
        // The handbrake takes priority over the foot brake. With neither in use the brake torque
        // is released, except while ESPAct is set, so that this step does not wipe it out.
        if (handbrakeInput > 0.5f) {
            if (w->canHandbrake) w->ApplyBrakeTorque(handbrakeInput * brakeTorque * w->handbrakeMultiplier);
        } else if (brakeInput >= 0.05f) {
            if (w->canBrake) w->ApplyBrakeTorque(brakeInput * brakeTorque * w->brakingMultiplier);
        } else if (!ESPAct) {
            w->ApplyBrakeTorque(0);
        }
        // A wheel whose flag was switched off while driving would otherwise keep the last torque
        // or angle it was given.
        if (!w->canPower) w->ApplyMotorTorque(0);
        if (!w->canBrake) w->ApplyBrakeTorque(0);
        if (!w->canSteer) w->ApplySteering(0, 0);
    }
}

void Tarn_CarController::GearBoxStep() {
    if (automaticGear() && !Tarn_InputFeed::logitechHShifterUsed) {
        const int count = static_cast<int>(gears.size());
        // Both speed and rpm must agree before a shift. With upshift speeds of 45 and 90, the
        // second gear goes up from 90 and down only below 45, and this gap stops the box from
        // hunting. Gear 0 is never left downwards here; reverse belongs to AutoReverseStep.
        if (currentGear >= 0 && currentGear < count - 1 && !changingGear && direction == 1 &&
            speed >= gears[static_cast<size_t>(currentGear)].targetSpeedForNextGear &&
            engineRPM >= gearShiftUpRPM)
            ChangeGear(currentGear + 1);
        if (currentGear > 0 && currentGear < count && !changingGear && direction != -1 &&
            speed < gears[static_cast<size_t>(currentGear - 1)].targetSpeedForNextGear &&
            engineRPM <= gearShiftDownRPM)
            ChangeGear(currentGear - 1);
    }
}

void Tarn_CarController::ClutchStep() {
    if (!useAutomaticClutch()) return;
    // At a step of 0.02 s the clutch covers 0.4 of the remaining distance to its target each time.
    const float r = Mathf::Clamp01(Time::fixedDeltaTime() * 20);
    float target;
    if (currentGear != 0) {
        // Above gear 0 the clutch opens only for the length of a shift.
        target = changingGear ? 1.0f : 0.0f;
    } else if (launched < 0.25f) {
        // At rest the target is unbounded: the clutch simply ends fully open.
        target = speed <= 1e-3f ? 1.0f : std::min(1.0f / speed, 1.0f);
    } else {
        const float firstTarget = gears.empty() ? 0.0f : static_cast<float>(gears[0].targetSpeedForNextGear);
        // The clutch closes further as the wheels pick up. With firstTarget 45 and a mean of 22.5,
        // e is 0.5; a clutchInertia of 0.25 and full throttle then give a target of 0.125. Without
        // throttle the target is 1, so the car does not creep.
        const float e = firstTarget > 0 ? Mathf::Clamp01(_lastMeanWheelRpm / firstTarget) : 1.0f;
        target = 1 + std::min(std::abs(throttleInput), 1.0f) * (Mathf::Lerp(clutchInertia, 0, e) - 1);
    }
    // These cases open the clutch at once, without smoothing, so that the engine is cut off from
    // the wheels immediately.
    if (cutGas || handbrakeInput >= 0.1f)
        clutchInput = 1;
    else
        clutchInput += (target - clutchInput) * r;
    if (NGear) clutchInput = 1;
    clutchInput = Mathf::Clamp01(clutchInput);
}

void Tarn_CarController::GroundedStep() {
    bool any = false;
    for (auto* w : allWheelColliders())
        if (auto* wc = w->wheelCollider(); wc && wc->isGrounded()) any = true;
    isGrounded = any;
    // The event is raised for the first contact only; later jumps and landings update just
    // isGrounded.
    if (isGrounded && !_firstLand) {
        _firstLand = true;
        LandedOnGround.Raise();
    }
}

// The gap between the two limits prevents rapid toggling. With a redline of 7000 the throttle is
// cut from 7000 and returns below 6825; in between cutGas keeps its state.
void Tarn_CarController::RevLimiterStep() {
    if (useRevLimiter && engineRPM >= maxEngineRPM)
        cutGas = true;
    else if (engineRPM < maxEngineRPM * 0.975f)
        cutGas = false;
}

void Tarn_CarController::TurboStep() {
    if (!useTurbo) return;
    // The tenth power leaves the boost near zero until throttle or rpm is close to its maximum:
    // half throttle adds about 0.03, full throttle 30. Both at full would make 60, so the sum is
    // capped at 30.
    const float target =
        Clampf(std::pow(throttleInput, 10.0f) * 30 + std::pow(engineRPM / maxEngineRPM, 10.0f) * 30, 0, 30);
    turboBoost = Mathf::Lerp(turboBoost, target, Time::fixedDeltaTime() * 10);
}

void Tarn_CarController::NosStep() {
    if (!useNOS) return;
    if (boostInput >= 0.8f) return;  // the reserve is not drained while boosting
    // Refills at _NoSConsumption / 1.5 per second, so a value of 15 returns 10 each second until
    // 100 is reached.
    if (NoS < 100) NoS += _NoSConsumption / 1.5f * Time::fixedDeltaTime();
}

void Tarn_CarController::FuelStep() {
    // At 5000 rpm and a rate of 1 the tank loses 0.5 per second.
    fuelTank -= engineRPM / 10000 * fuelConsumptionRate * Time::fixedDeltaTime();
    if (fuelTank < 0) fuelTank = 0;
    if (fuelTank > fuelTankCapacity) fuelTank = fuelTankCapacity;
    // Filling the tank does not restart the engine: fuelInput stays 0 until a start sets it again.
    if (fuelTank <= 0) fuelInput = 0;
}

// Heat rises with rpm, leaks away slowly all the time and is cooled at the full rate only above
// the threshold. At 6000 rpm with both rates at 1.5 it climbs by 0.75 per second below the
// threshold and falls by 0.75 above it, so it settles around that value.
void Tarn_CarController::HeatStep() {
    const float dt = Time::fixedDeltaTime();
    engineHeat += engineRPM / 10000 * engineHeatRate * dt;
    if (engineHeat > engineCoolingWaterThreshold) engineHeat -= engineCoolRate * dt;
    engineHeat -= engineCoolRate / 10 * dt;
    engineHeat = Clampf(engineHeat, 15, 120);
}

}  // namespace TarnGame
