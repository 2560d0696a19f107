/*
 * Runs one car wheel on top of the physics wheel collider: friction, slip, skid marks, smoke,
 * sound levels, punctures and stability braking each physics step, and the visible wheel's pose
 * each frame. FixedUpdate looks up contact, grounding and ground row once, holds them in _step,
 * and runs its stages in an order where later ones use what earlier ones set. Torque, brake and
 * steering methods write straight to the collider. Start builds the smoke systems, the model's
 * pivot and the list of the car's wheels that the later stages and IsSkidding rely on.
 */
#include "vehicle/TarnWheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/SkidmarksManager.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_GetBounds.h"
#include "vehicle/TransformRemap.h"
#include "vehicle/VehicleMath.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
using Row = GroundMaterials::GroundMaterialFrictions;
// An index outside the table falls back to row 0, so the table needs at least one row.
const Row& RowAt(int g) {
    const auto& rows = GroundMaterials::Instance()->frictions;
    return rows[static_cast<size_t>(g >= 0 && g < static_cast<int>(rows.size()) ? g : 0)];
}
}  // namespace

// ---------------------------------------------------------------- lookups

// Each checks its handle once: these run dozens of times per wheel and physics step.
WheelCollider* TarnWheelCollider::wheelCollider() const {
    if (WheelCollider* wc = _wheelCollider.Get()) return wc;
    _wheelCollider = gameObject()->GetComponent<WheelCollider>();
    return _wheelCollider.Get();
}

Tarn_CarController* TarnWheelCollider::carController() const {
    if (Tarn_CarController* car = _carController.Get()) return car;
    _carController = gameObject()->GetComponentInParent<Tarn_CarController>();
    return _carController.Get();
}

Rigidbody* TarnWheelCollider::rigid() const {
    auto* car = carController();
    return car ? car->rigid() : nullptr;
}

const WheelHit& TarnWheelCollider::wheelHit() const {
    // During FixedUpdate the stored contact is returned as it is. Otherwise it is queried again,
    // and a miss resets it so that no old contact lingers. The reference is to a member, so a
    // later call can change what it shows.
    if (_step.held) return _wheelHit;
    WheelCollider* wc = wheelCollider();
    if (!wc || !wc->GetGroundHit(_wheelHit)) _wheelHit = WheelHit{};
    return _wheelHit;
}

bool TarnWheelCollider::isGrounded() const {
    if (_step.held) return _step.grounded;
    WheelCollider* wc = wheelCollider();
    return wc && wc->isGrounded();
}

// A zero contact point is read as no contact, so being grounded is not enough alone.
bool TarnWheelCollider::HasGround() const {
    return isGrounded() && wheelHit().point != Vec3(0);
}

bool TarnWheelCollider::isLeft() const {
    auto* car = carController();
    if (!car) return transform()->localPosition().x < 0;
    // Composed down the parents from the car, not through the inverse of the car's world matrix:
    // the same side, for a fraction of the cost, every physics step.
    return transform()->PositionIn(car->transform()).x < 0;
}

// ---------------------------------------------------------------- lifecycle

std::unique_ptr<Component> TarnWheelCollider::Clone() const {
    // The member copy brings along handles and pointers to the original wheel's objects, so they
    // are cleared to be found or built anew. The subscription id must go too, or the copy's
    // OnDisable would end the original's subscription. _pivotMade is kept, so copying a wheel that
    // has its pivot does not nest a second one.
    auto c = std::make_unique<TarnWheelCollider>(*this);
    c->_wheelCollider.Reset();
    c->_carController.Reset();
    c->allWheelParticles.clear();
    c->_smokeSettled = false;
    c->_wheelDeflateParticles = nullptr;
    c->_allWheelColliders.clear();
    c->OnBump = Event<float, float>{};
    c->_behaviorSub = 0;
    return c;
}

void TarnWheelCollider::Awake() {
    (void)wheelCollider();
}

void TarnWheelCollider::Start() {
    auto* car = carController();
    if (!car) return;
    RemapInto(wheelModel, car->transform());
    _allWheelColliders = car->gameObject()->GetComponentsInChildren<TarnWheelCollider>(true);
    CheckBehavior();
    Settings* settings = Settings::Instance();
    // A fifteenth of the body's mass: a 1500 kg car gets 100 kg wheels.
    if (settings->useFixedWheelColliders && rigid() && wheelCollider())
        wheelCollider()->mass = rigid()->mass() / 15;
    if (!settings->dontUseAnyParticleEffects) {
        // One system per friction row, pushed in table order, because Smoke treats an index in
        // allWheelParticles as a row number. They start playing with emission off, and the first
        // Smoke pass stops those it does not need.
        for (const auto& row : GroundMaterials::Instance()->frictions) {
            auto* go = GameObject::Create(
                "Smoke_" + (row.groundMaterial ? row.groundMaterial->name : std::string("Default")),
                gameObject());
            go->transform.SetLocalPosition(Vec3(0));
            go->transform.SetLocalRotation(Quaternion::Identity());
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->main.startColor = row.smokeColor;
            ps->main.startLifetime = 1.5f;
            ps->main.startSpeed = 0.5f;
            ps->main.startSize = 0.6f;
            ps->main.maxParticles = 200;
            ps->emission.rateOverTime = 25;
            ps->emission.enabled = false;
            ps->Play();
            allWheelParticles.push_back(ps);
        }
        _smokeSettled = false;
    }
    // The pivot sits at the centre of the model's bounds, so the wheel spins about its middle
    // wherever the model's own origin is. The model is moved 0.075 m outward inside it, and
    // AlignWheel moves the pivot inward by 0.075 less wheelOffset: at wheelOffset 0 the two
    // cancel, at 0.05 the wheel stands 0.05 m further out.
    if (wheelModel && !_pivotMade) {
        _pivotMade = true;
        auto* pivot = GameObject::Create("Pivot_" + wheelModel->gameObject()->name, wheelModel->parent());
        Bounds b;
        Vec3 centre = Tarn_GetBounds::Union(wheelModel, b) ? b.center : wheelModel->position();
        pivot->transform.SetPositionAndRotation(centre, transform()->rotation());
        const float side = pivot->transform.localPosition().x > 0 ? 1.0f : -1.0f;
        wheelModel->SetPosition(wheelModel->position() + transform()->right() * (0.075f * side));
        wheelModel->SetParent(&pivot->transform, true);
        wheelModel = &pivot->transform;
    }
    if (!car->overrideAllWheels) {
        if (place == Place::FrontLeft || place == Place::FrontRight) {
            canSteer = canBrake = true;
            brakingMultiplier = 1;
        } else if (place == Place::RearLeft || place == Place::RearRight) {
            canHandbrake = canBrake = true;
            brakingMultiplier = 0.5f;
        }
    }
}

// Clears what earlier steps left behind, so a wheel switched on or off does not drive, brake or
// steer with old values. totalSlip goes too, since IsSkidding on the car's other wheels reads it.
void TarnWheelCollider::ZeroOutputs() {
    wheelSlipAmountForward = wheelSlipAmountSideways = totalSlip = 0;
    skidVolume = 0;
    if (auto* wc = wheelCollider()) {
        wc->motorTorque = 0;
        wc->brakeTorque = 0;
        wc->steerAngle = 0;
    }
}

void TarnWheelCollider::OnEnable() {
    // The callback captures this, so OnDisable has to unsubscribe it before the wheel goes away.
    _behaviorSub = SceneManagerController::OnBehaviorChanged.Subscribe([this] { CheckBehavior(); });
    if (wheelModel && !wheelModel->gameObject()->activeSelf()) wheelModel->gameObject()->SetActive(true);
    ZeroOutputs();
}

void TarnWheelCollider::OnDisable() {
    if (_behaviorSub) SceneManagerController::OnBehaviorChanged.Unsubscribe(_behaviorSub);
    _behaviorSub = 0;
    if (wheelModel) wheelModel->gameObject()->SetActive(false);
    ZeroOutputs();
}

WheelFrictionCurve TarnWheelCollider::SetFrictionCurves(WheelFrictionCurve curve, float extremumSlip,
                                                        float extremumValue, float asymptoteSlip,
                                                        float asymptoteValue) {
    curve.extremumSlip = extremumSlip;
    curve.extremumValue = extremumValue;
    curve.asymptoteSlip = asymptoteSlip;
    curve.asymptoteValue = asymptoteValue;
    return curve;
}

// Takes the curves from the collider, overrides their four points with the selected behaviour if
// there is one, and keeps the result as the _Org pair. Drift offsets from that pair, so its
// changes do not add up from step to step.
void TarnWheelCollider::CheckBehavior() {
    WheelCollider* wc = wheelCollider();
    if (!wc) return;
    forwardFrictionCurve = wc->forwardFriction;
    sidewaysFrictionCurve = wc->sidewaysFriction;
    if (const auto* b = Settings::Instance()->selectedBehaviorType()) {
        forwardFrictionCurve =
            SetFrictionCurves(forwardFrictionCurve, b->forwardExtremumSlip, b->forwardExtremumValue,
                              b->forwardAsymptoteSlip, b->forwardAsymptoteValue);
        sidewaysFrictionCurve =
            SetFrictionCurves(sidewaysFrictionCurve, b->sidewaysExtremumSlip, b->sidewaysExtremumValue,
                              b->sidewaysAsymptoteSlip, b->sidewaysAsymptoteValue);
    }
    wc->forwardFriction = forwardFrictionCurve;
    wc->sidewaysFriction = sidewaysFrictionCurve;
    forwardFrictionCurve_Org = wc->forwardFriction;
    sidewaysFrictionCurve_Org = wc->sidewaysFriction;
}

// ---------------------------------------------------------------- torque, brake, steer

void TarnWheelCollider::ApplyMotorTorque(float torque) {
    auto* car = carController();
    WheelCollider* wc = wheelCollider();
    if (!car || !wc) return;
    const float rpm = wc->rpm();
    // Traction control cuts twice by slip times strength: torque 1000 with slip 0.4 and strength
    // 0.5 drops to 800, then to 640; in reverse, -1000 becomes -640. The clamps keep the result
    // from pushing against the spin, so a negative request on a slipping wheel that rolls forward
    // becomes 0. Below 1 rpm either way nothing is cut.
    if (car->TCS && std::abs(rpm) >= 1) {
        const float f = std::abs(wheelSlipAmountForward);
        if (f > RowAt(GetGroundMaterialIndex()).slip) {
            car->TCSAct = true;
            torque -= f * torque * car->TCSStrength;
            if (rpm > 1) {
                torque -= std::max(0.0f, torque * f * car->TCSStrength);
                torque = std::max(torque, 0.0f);
            } else {
                torque += std::max(0.0f, f * -torque * car->TCSStrength);
                torque = std::min(torque, 0.0f);
            }
        } else {
            car->TCSAct = false;
        }
    } else {
        car->TCSAct = false;
    }
    if (CheckOvertorque()) torque = 0;
    wc->motorTorque = std::abs(torque) > 1 ? torque : 0;
}

// Past the gear's top speed the engine must also be near its limit: with a maximum of 7000 rpm the
// cut starts at 6895. Passing the car's own top speed, a stopped engine or a missing car cuts
// regardless of rpm.
bool TarnWheelCollider::CheckOvertorque() const {
    auto* car = carController();
    if (!car) return true;
    if (car->speed > car->maxspeed || !car->engineRunning) return true;
    return car->speed > static_cast<float>(car->CurrentGear().maxSpeed) &&
           car->engineRPM >= car->maxEngineRPM * 0.985f;
}

// Sets the collider's brake torque rather than adding to it, so the last call before the physics
// runs wins.
void TarnWheelCollider::ApplyBrakeTorque(float torque) {
    auto* car = carController();
    WheelCollider* wc = wheelCollider();
    if (!car || !wc) return;
    if (car->ABS && car->handbrakeInput <= 0.1f) {
        // A torque of 1 or more clamps to 1, leaving the slip alone to compare: with threshold
        // 0.35 and slip 0.4 the brake is let go, and once the slip falls a later call brakes
        // again. A handbrake above 0.1 skips this, so the wheel can lock.
        if (car->ABSThreshold <= Mathf::Clamp01(torque) * std::abs(wheelHit().forwardSlip)) {
            car->ABSAct = true;
            torque = 0;
        } else {
            car->ABSAct = false;
        }
    }
    wc->brakeTorque = std::abs(torque) > 1 ? torque : 0;
}

void TarnWheelCollider::ApplySteering(float steerInput, float angleDeg) {
    WheelCollider* wc = wheelCollider();
    if (!wc) return;
    const float r = angleDeg * Mathf::Deg2Rad * kSteerLockScale;
    const bool left = isLeft();
    float a = 0;
    // Steering right makes the left wheel the outer one, steering left the inner one, so each side
    // swaps factor with the sign of the input. Toe is added with opposite signs, so a positive
    // value turns both wheels toward the centre line.
    if (steerInput > 0)
        a = steerInput * r * (left ? kOuterWheelDegPerRad : kInnerWheelDegPerRad);
    else if (steerInput < 0)
        a = steerInput * r * (left ? kInnerWheelDegPerRad : kOuterWheelDegPerRad);
    wc->steerAngle = a + (left ? toe : -toe);
}

// ---------------------------------------------------------------- ground

int TarnWheelCollider::GetGroundMaterialIndex() const {
    if (_step.held) return _step.row;
    if (!isGrounded()) return 0;
    const WheelHit& hit = wheelHit();
    if (hit.point == Vec3(0) || !hit.collider) return 0;
    const auto* ground = GroundMaterials::Instance();
    const auto mat = hit.collider->sharedMaterial();
    // A collider's row depends only on its material (terrains aside): remember the last one.
    GroundRowCache& cache = _groundRowCache;
    // Keyed on the collider's serial, the material and the table, so a change in one of them
    // forces a new search. A row found through a terrain layer is not stored, as it varies with
    // position.
    if (cache.collider == hit.collider->serial() && cache.material == mat.get() && cache.table == ground)
        return cache.row;
    int found = -1;
    if (mat)
        for (size_t i = 0; i < ground->frictions.size(); ++i)
            if (ground->frictions[i].groundMaterial == mat) found = static_cast<int>(i);
    auto* terrain = dynamic_cast<TerrainCollider*>(hit.collider);
    if (found >= 0 || !terrain) {
        cache = {hit.collider->serial(), mat.get(), ground, std::max(found, 0)};
        return cache.row;
    }
    // Terrain: the splat layer under the wheel, read from the terrain the wheel actually touches.
    auto* reg = SceneManagerController::Existing();
    if (!reg || !reg->terrainsInitialized || !mat) return 0;
    for (const auto& tf : ground->terrainFrictions) {
        if (tf.groundMaterial != mat) continue;
        const std::vector<float> w = terrain->SplatWeightsAt(transform()->position());
        // The highest-numbered layer with weight above 0 is taken: 0.6, 0.4, 0 gives layer 1, and
        // an empty list gives 0. A layer or row outside its table falls back to row 0.
        int layer = 0;
        for (size_t l = 0; l < w.size(); ++l)
            if (w[l] > 0) layer = static_cast<int>(l);
        if (layer >= static_cast<int>(tf.splatmapIndexes.size())) return 0;
        const int row = tf.splatmapIndexes[static_cast<size_t>(layer)];
        return row >= 0 && row < static_cast<int>(ground->frictions.size()) ? row : 0;
    }
    return 0;
}

// Judges all the car's wheels by the slip limit of the ground under this one. Before Start the
// list is empty and the answer is false.
bool TarnWheelCollider::IsSkidding() const {
    const float limit = RowAt(GetGroundMaterialIndex()).slip;
    for (auto* w : _allWheelColliders)
        if (w->totalSlip > limit) return true;
    return false;
}

// ---------------------------------------------------------------- every physics step

void TarnWheelCollider::FixedUpdate() {
    WheelCollider* wc = wheelCollider();
    auto* car = carController();
    if (!wc || !car) return;
    wheelRPM2Speed =
        std::max(0.0f, wc->radius * kCircumferencePerRadius * wc->rpm() * kMinutesPerHour / kMetresPerKm);
    if (!car->overrideAllWheels) {
        using WT = Tarn_CarController::WheelType;
        const bool front = place == Place::FrontLeft || place == Place::FrontRight;
        const bool rear = place == Place::RearLeft || place == Place::RearRight;
        switch (car->wheelTypeChoise) {
            case WT::FWD:
                canPower = front;
                break;
            case WT::RWD:
                canPower = rear;
                break;
            case WT::AWD:
            case WT::BIASED:
                canPower = true;
                break;
        }
    }
    // The contact is refreshed explicitly because GetGroundMaterialIndex returns early for an
    // airborne wheel and would leave an old one in place. Once held is set the getters return this
    // snapshot, so the stages agree on the ground; it must be released at the end, or calls
    // between steps would keep reading it.
    const bool grounded = isGrounded();
    (void)wheelHit();
    const int row = GetGroundMaterialIndex();
    _step = {true, grounded, row};
    // Frictions sets the audioVolume that Sounds uses, and SlipMeasure the totalSlip that marks,
    // smoke and sound are judged by, so these two come first.
    Frictions();
    SlipMeasure();
    Skidmarks();
    Smoke();
    Sounds();
    DeflationCheck();
    EspBraking();
    _step.held = false;
}

// Stiffness is assigned afresh from the ground row before the multipliers, so handbrake and
// puncture factors do not compound over steps. A handbrake above 0.75 cuts sideways stiffness to
// three quarters on wheels that have one. Drift changes the curve points, so it has to run before
// the curves are written to the collider.
void TarnWheelCollider::Frictions() {
    WheelCollider* wc = wheelCollider();
    auto* car = carController();
    const int g = GetGroundMaterialIndex();
    const Row& row = RowAt(g);
    const float h = canHandbrake && car->handbrakeInput > 0.75f ? 0.75f : 1.0f;
    forwardFrictionCurve.stiffness = row.forwardStiffness;
    sidewaysFrictionCurve.stiffness = h * row.sidewaysStiffness * tractionHelpedSidewaysStiffness;
    const bool grounded = isGrounded();
    if (deflated) {
        forwardFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
        sidewaysFrictionCurve.stiffness *= deflatedStiffnessMultiplier;
        flatVolume = grounded ? std::min(std::abs(wc->rpm()) * 0.001f, 1.0f) : 0.0f;
    } else {
        flatVolume = 0;
    }
    if (_wheelDeflateParticles)
        _wheelDeflateParticles->emission.enabled = deflated && wc->rpm() > 100 && grounded;
    const auto* b = Settings::Instance()->selectedBehaviorType();
    if (b && b->applyExternalWheelFrictions) Drift();
    wc->forwardFriction = forwardFrictionCurve;
    wc->sidewaysFriction = sidewaysFrictionCurve;
    wc->wheelDampingRate = row.damp;
    audioVolume = row.volume;
}

void TarnWheelCollider::Drift() {
    auto* car = carController();
    Rigidbody* rb = rigid();
    if (!rb) return;
    const WheelHit& hit = wheelHit();
    const Vec3 local = transform()->InverseTransformDirection(rb->GetPointVelocity(transform()->position()));
    float a = local.x * local.x / 100;
    if (hit.forwardSlip > 0) a += std::abs(hit.forwardSlip);
    const float b = a / 2;
    const bool front = place == Place::FrontLeft || place == Place::FrontRight;
    const bool rwd = car->wheelTypeChoise == Tarn_CarController::WheelType::RWD;
    const float lower = (rwd && !front) ? _minForwardStiffness : _minForwardStiffness / 2;
    forwardFrictionCurve.extremumValue =
        Clampf(forwardFrictionCurve_Org.extremumValue - a, lower, _maxForwardStiffness);
    forwardFrictionCurve.asymptoteValue =
        Clampf(forwardFrictionCurve_Org.asymptoteValue + b, lower, _maxForwardStiffness);
    sidewaysFrictionCurve.extremumValue =
        Clampf(sidewaysFrictionCurve_Org.extremumValue - a, _minSidewaysStiffness, _maxSidewaysStiffness);
    sidewaysFrictionCurve.asymptoteValue =
        Clampf(sidewaysFrictionCurve_Org.asymptoteValue - b, _minSidewaysStiffness, _maxSidewaysStiffness);
}

void TarnWheelCollider::SlipMeasure() {
    if (!HasGround()) {
        wheelSlipAmountForward = wheelSlipAmountSideways = 0;
    } else {
        const WheelHit& hit = wheelHit();
        wheelSlipAmountForward = hit.forwardSlip;
        wheelSlipAmountSideways = hit.sidewaysSlip;
    }
    // The raw slips drop to 0 off the ground, but totalSlip eases toward their mean: a 0.02 s step
    // covers a fifth of the gap, so from 0 toward 0.5 it first reaches 0.1. Skid effects therefore
    // lag the raw slip by a few steps.
    totalSlip =
        Mathf::Lerp(totalSlip, (std::abs(wheelSlipAmountSideways) + std::abs(wheelSlipAmountForward)) / 2,
                    Time::fixedDeltaTime() * 10);
}

void TarnWheelCollider::Skidmarks() {
    if (!drawSkid || Settings::Instance()->dontUseSkidmarks) return;
    Rigidbody* rb = rigid();
    const int g = GetGroundMaterialIndex();
    const WheelHit& hit = wheelHit();
    const Vec3 v = rb ? rb->velocity() : Vec3(0);
    const Vec3 p = hit.point + v * Time::fixedDeltaTime();
    // The mark is placed one step ahead along the body's velocity, and points whose x or z is
    // within 1 of zero get none. lastSkidmark links a mark to the one before; -1 breaks the chain,
    // so a pause in slipping is not bridged.
    if (totalSlip > RowAt(g).slip && glm::length(v) > 1 && isGrounded() && hit.normal != Vec3(0) &&
        hit.point != Vec3(0) && std::abs(p.z) > 1 && std::abs(p.x) > 1 && p != Vec3(0)) {
        lastSkidmark =
            SkidmarksManager::Instance()->AddSkidMark(p, hit.normal, totalSlip, wheelWidth, lastSkidmark, g);
    } else {
        lastSkidmark = -1;
    }
}

void TarnWheelCollider::Smoke() {
    if (Settings::Instance()->dontUseAnyParticleEffects) return;
    const int g = GetGroundMaterialIndex();
    const bool slipping = totalSlip > RowAt(g).slip;
    // Left stopped and dark by this wheel, with none following it: nothing to do until it slips.
    if (!slipping && _smokeSettled) return;
    const bool ground = HasGround();
    const Vec3 at = wheelHit().point + transform()->up() * 0.05f;
    for (size_t i = 0; i < allWheelParticles.size(); ++i) {
        ParticleSystem* ps = allWheelParticles[i];
        ps->emission.enabled = slipping && static_cast<int>(i) == g;
        // Only the ground's system plays, and only while the wheel slips: a stopped one lets its
        // last puffs fade, then idles out of the frame loop (five rows on four wheels per car).
        if (ps->emission.enabled)
            ps->Play();
        else if (ps->isPlaying())
            ps->Stop();
        // World-space particles stay where they were born, so only an emitting system needs
        // to follow the contact.
        const bool follows =
            ps->emission.enabled || ps->main.simulationSpace == ParticleSimulationSpace::Local;
        if (ground && follows) ps->transform()->SetPosition(at);
    }
    // Local-space systems have to follow the wheel even when stopped, so having one keeps the
    // early return above from being taken.
    _smokeSettled =
        !slipping && std::none_of(allWheelParticles.begin(), allWheelParticles.end(), [](auto* ps) {
            return ps->main.simulationSpace == ParticleSimulationSpace::Local;
        });
}

void TarnWheelCollider::Sounds() {
    Rigidbody* rb = rigid();
    const float v = rb ? glm::length(rb->velocity()) : 0;
    // Skid volume follows slip up to 1 and is silent at 1 m/s or slower. Pitch falls as it gets
    // louder, to 0.9 at volume 0.5.
    if (totalSlip > RowAt(GetGroundMaterialIndex()).slip) {
        skidVolume = v > 1 ? Mathf::Clamp01(totalSlip) * audioVolume : 0;
        skidPitch = Mathf::Lerp(1, 0.8f, skidVolume);
    } else {
        skidVolume = 0;
        skidPitch = 1;
    }
    const float force = wheelHit().force;
    // A bump is the rise in contact force since the previous step, so a steady load does not keep
    // raising OnBump.
    bumpForce = force - oldForce;
    if (bumpForce >= kBumpForceThreshold)
        OnBump.Raise((bumpForce - kBumpForceThreshold) / kBumpForceRange,
                     Random::Range(kBumpPitchMin, kBumpPitchMax));
    oldForce = force;
}

// Searches by the material itself instead of using the ground row, because unlisted materials fall
// back to row 0 and would take on its deflate flag.
void TarnWheelCollider::DeflationCheck() {
    if (!HasGround()) return;
    const WheelHit& hit = wheelHit();
    if (!hit.collider) return;
    const auto mat = hit.collider->sharedMaterial();
    if (!mat) return;
    for (const auto& row : GroundMaterials::Instance()->frictions)
        if (row.groundMaterial == mat && row.deflate) Deflate();
}

// The sign of the slip picks one wheel of the pair: with k 1000 and rearSlip -0.3, understeer asks
// for 300 on the front left and 0 on the front right. ApplyBrakeTorque replaces the wheel's brake
// torque, so the half-pedal limits leave hard braking to the driver.
void TarnWheelCollider::EspBraking() {
    auto* car = carController();
    if (!car->isActiveAndEnabled() || !car->ESP || car->brakeInput >= 0.5f || car->handbrakeInput >= 0.5f)
        return;
    const float k = car->brakeTorque * car->ESPStrength;
    if (car->underSteering) {
        if (this == car->FrontLeftWheelCollider) ApplyBrakeTorque(k * std::max(0.0f, -car->rearSlip));
        if (this == car->FrontRightWheelCollider) ApplyBrakeTorque(k * std::max(0.0f, car->rearSlip));
    }
    if (car->overSteering) {
        if (this == car->RearLeftWheelCollider) ApplyBrakeTorque(k * std::max(0.0f, -car->frontSlip));
        if (this == car->RearRightWheelCollider) ApplyBrakeTorque(k * std::max(0.0f, car->frontSlip));
    }
}

void TarnWheelCollider::Deflate() {
    if (deflated) return;
    WheelCollider* wc = wheelCollider();
    if (!wc) return;
    deflated = true;
    // Negative means not recorded yet. Keeping the full radius lets Inflate restore it and stops a
    // later puncture from scaling an already reduced one.
    if (defRadius < 0) defRadius = wc->radius;
    wc->radius = deflateRadiusMultiplier * defRadius;
    if (!_wheelDeflateParticles && Settings::Instance()->useWheelDeflateParticles &&
        !Settings::Instance()->dontUseAnyParticleEffects) {
        auto* go = GameObject::Create("Wheel Deflate Particles", gameObject());
        go->transform.SetLocalPosition(Vec3(0, -0.2f, 0));
        _wheelDeflateParticles = go->AddComponent<ParticleSystem>();
        _wheelDeflateParticles->main.startColor = Color(0.3f, 0.3f, 0.3f, 0.6f);
        _wheelDeflateParticles->emission.enabled = false;
        _wheelDeflateParticles->Play();
    }
    // A random sideways kick of up to 30 m/s2 either way, independent of the body's mass.
    if (Rigidbody* rb = rigid())
        rb->AddForceAtPosition(transform()->right() * Random::Range(-1.0f, 1.0f) * 30.0f,
                               transform()->position(), ForceMode::Acceleration);
}

// The deflate particles need no handling here, as Frictions turns their emission off on the next
// step once deflated is false.
void TarnWheelCollider::Inflate() {
    if (!deflated) return;
    deflated = false;
    if (defRadius > 0)
        if (WheelCollider* wc = wheelCollider()) wc->radius = defRadius;
}

// ---------------------------------------------------------------- every frame

void TarnWheelCollider::Update() {
    auto* car = carController();
    if (!car || !car->enabled() || !alignWheel) return;
    // The model only shows on screen: with nothing rendering, only its spin angle advances.
    WheelCollider* wc = wheelCollider();
    // One turn per minute is 360 / 60 = 6 degrees per second, so 100 rpm over 0.02 s adds 12
    // degrees.
    if (!RenderSystem::Instance() && wheelModel && wc)
        RotationValue += wc->rpm() * 6 * Time::deltaTime();
    else
        AlignWheel();
}

// Needs a car, which Update has checked. The collider's pose supplies the position, but the
// rotation is rebuilt from the accumulated spin and the steer angle, so it carries on from what
// Update counted while nothing was rendering.
void TarnWheelCollider::AlignWheel() {
    auto* car = carController();
    WheelCollider* wc = wheelCollider();
    if (!wc) return;
    if (!wheelModel) {
        Log::Warning(gameObject()->name + " wheel of the " + car->gameObject()->name +
                     " is missing wheel model. This wheel is disabled");
        return;
    }
    wc->GetWorldPose(wheelPosition, wheelRotation);
    RotationValue += wc->rpm() * 6 * Time::deltaTime();
    wheelModel->SetPosition(wheelPosition);
    wheelModel->SetRotation(transform()->rotation() * Quaternion::Euler(RotationValue, wc->steerAngle, 0));
    const bool left = isLeft();
    const Vec3 right = transform()->right();
    wheelModel->SetPosition(wheelModel->position() +
                            right * ((0.075f - wheelOffset) * (left ? 1.0f : -1.0f)));
    const Vec3 at = wheelModel->position();
    // Both tilts turn about the wheel's own position, so it stays in place, and their signs mirror
    // between left and right. They must follow SetRotation, which would wipe them.
    wheelModel->RotateAround(at, transform()->forward(), left ? -camber : camber);
    wheelModel->RotateAround(at, right, left ? -caster : caster);
}

}  // namespace TarnGame
