/*
 * Places the player's camera in one of six modes: chase, hood, wheel, fixed, cinematic and top.
 * Update reads the input and eases the field of view toward _targetFieldOfView, FixedUpdate notes
 * in _occluded that something blocks the line to the car, and LateUpdate runs the current mode and
 * then resets the rig if the mode has changed. The work is split over three nested objects: this
 * one carries the placement, the pivot under it carries the collision shake and the top view's
 * distance, and the real camera hangs under the pivot.
 */
#include "controls/Tarn_Camera.h"

#include <cmath>

#include "controls/CinematicCamera.h"
#include "controls/FixedCamera.h"
#include "controls/InputManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_GetBounds.h"
#include "vehicle/TruckTrailer.h"
#include "vehicle/WheelCamera.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
// Searches the scene on every call, so a rig added later is found and callers must handle null.
FixedCamera* FixedRig() {
    return Runtime::Get().FindObjectOfType<FixedCamera>();
}
CinematicCamera* CinematicRig() {
    return Runtime::Get().FindObjectOfType<CinematicCamera>();
}
// Euler angle in 0..360 as a signed angle, so negation mirrors a pitch.
float Signed(float degrees) {
    // 350 becomes -10, whose mirror is 10; 180 itself stays 180.
    return degrees > 180 ? degrees - 360 : degrees;
}
}  // namespace

// ---- target record ----

bool Tarn_Camera::CameraTarget::nos() const {
    const Tarn_CarController* car = playerVehicle.Get();
    return car && car->boostInput > 0;
}

float Tarn_Camera::CameraTarget::speed() const {
    const Tarn_CarController* car = playerVehicle.Get();
    return car ? car->speed : 0;
}

Vec3 Tarn_Camera::CameraTarget::localVelocity() const {
    Tarn_CarController* car = playerVehicle.Get();
    if (!car || !car->rigid()) return Vec3(0);
    // In the car's own axes x is the sideways speed, which TPS turns into tilt.
    return car->transform()->InverseTransformDirection(car->rigid()->velocity());
}

HoodCamera* Tarn_Camera::CameraTarget::hoodCamera() {
    Tarn_CarController* car = playerVehicle.Get();
    if (!car) return nullptr;
    // The flag remembers a failed search too, so a car without a hood camera is searched once.
    // SetTarget starts a fresh record, and with it a new search.
    if (!_hoodSearched) {
        _hoodSearched = true;
        _hoodCamera = car->gameObject()->GetComponentInChildren<HoodCamera>(true);
    }
    return _hoodCamera.Get();
}

WheelCamera* Tarn_Camera::CameraTarget::wheelCamera() {
    Tarn_CarController* car = playerVehicle.Get();
    if (!car) return nullptr;
    if (!_wheelSearched) {
        _wheelSearched = true;
        _wheelCamera = car->gameObject()->GetComponentInChildren<WheelCamera>(true);
    }
    return _wheelCamera.Get();
}

// ---- lifecycle ----

void Tarn_Camera::Awake() {
    actualCamera = gameObject()->GetComponentInChildren<Camera>(true);
    // An assigned pivot is kept; otherwise a child named Pivot is used, and one is created if
    // there is none.
    if (!pivot) {
        Transform* p = transform()->Find("Pivot");
        pivot = p ? p->gameObject() : GameObject::Create("Pivot", gameObject());
    }
    pivot->transform.SetParent(transform(), false);
    pivot->transform.SetLocalPosition(Vec3(0));
    pivot->transform.SetLocalRotation(Quaternion::Identity());
    // Keeps the camera's world placement for now; ResetCamera later zeroes its local offset.
    if (actualCamera) actualCamera->transform()->SetParent(&pivot->transform, true);
}

void Tarn_Camera::OnEnable() {
    _collisionSub = Tarn_CarController::OnCarPlayerCollision.Subscribe(
        [this](Tarn_CarController* car, const TarnEngine::Collision& c) {
            // The event is shared by all cars, so hits of cars other than the target are dropped
            // here.
            if (car && car == cameraTarget.playerVehicle.Get()) Collision(c);
        });
    _changeSub = InputManager::OnChangeCamera.Subscribe([this] { ChangeCamera(); });
    _lookBackSub = InputManager::OnLookBack.Subscribe([this](bool state) { OnLookBack(state); });
    // Raised on every enable, not just the first, and after the subscriptions are in place.
    OnCameraSpawned.Raise(gameObject());
}

void Tarn_Camera::OnDisable() {
    Tarn_CarController::OnCarPlayerCollision.Unsubscribe(_collisionSub);
    InputManager::OnChangeCamera.Unsubscribe(_changeSub);
    InputManager::OnLookBack.Unsubscribe(_lookBackSub);
}

// ---- interface ----

void Tarn_Camera::SetTarget(Tarn_CarController* player) {
    // A fresh record also drops the hood and wheel cameras found on the previous car. It must be
    // filled before AutoFocus and ResetCamera, which both read the car from it.
    cameraTarget = CameraTarget{};
    cameraTarget.playerVehicle = player;
    if (TPSAutoFocus && player) AutoFocus();
    ResetCamera();
    // TPS starts each frame from this rotation, so the chase view begins aligned with the new car.
    if (player) _TPSLastRotation = player->transform()->rotation();
}

void Tarn_Camera::RemoveTarget() {
    // In the hood and wheel modes this object is a child of the car; detaching it keeps the camera
    // from going away with the car.
    transform()->SetParent(nullptr, true);
    cameraTarget.playerVehicle.Reset();
}

void Tarn_Camera::ChangeCamera() {
    // Count through the cycle until a mode this car and scene can show; the chase view always can.
    for (;;) {
        // Steps 0 to 5 and wraps: from 4 it tries 5, then 0. Mode 0 is always allowed, so the loop
        // ends.
        cameraSwitchCount = cameraSwitchCount + 1 >= 6 ? 0 : cameraSwitchCount + 1;
        bool allowed = false;
        switch (cameraSwitchCount) {
            case 0:
                allowed = true;
                break;
            case 1:
                allowed = useHoodCameraMode && cameraTarget.hoodCamera();
                break;
            case 2:
                allowed = useWheelCameraMode && cameraTarget.wheelCamera();
                break;
            case 3:
                allowed = useFixedCameraMode && FixedRig();
                break;
            case 4:
                allowed = useCinematicCameraMode && CinematicRig();
                break;
            case 5:
                allowed = useTopCameraMode;
                break;
        }
        if (allowed) {
            // The case numbers above must match the CameraMode values. Only the mode is set here;
            // LateUpdate notices the difference and calls ResetCamera.
            cameraMode = static_cast<CameraMode>(cameraSwitchCount);
            return;
        }
    }
}

void Tarn_Camera::OnDrag(const Vec2& d) {
    _orbitX += d.x * orbitXSpeed / 1000.0f;
    // The vertical angle is not limited here; the next RefreshInputs clamps it to
    // minOrbitY..maxOrbitY.
    _orbitY -= d.y * orbitYSpeed / 1000.0f;
    _orbitResetTimer = 0;
}

void Tarn_Camera::OnDrag(float x, float y) {
    _orbitX += x * orbitXSpeed / 10.0f;
    _orbitY -= y * orbitYSpeed / 10.0f;
    _orbitResetTimer = 0;
}

void Tarn_Camera::AutoFocus() {
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    if (car) AutoFocus({car->transform()});
}

void Tarn_Camera::AutoFocus(const std::vector<Transform*>& bounds) {
    // Stops a fit still in progress, or two routines would pull the distance and height toward
    // different sizes.
    _focus.Stop();
    _focus = StartRoutine(AutoFocusRoutine(bounds));
}

void Tarn_Camera::FocusOn(const std::vector<Transform*>& targets) {
    if (!TPSAutoFocus) return;
    if (targets.empty())
        AutoFocus();
    else
        AutoFocus(targets);
}

// Takes the list by value because the routine resumes over later frames, when the caller's list
// may be gone. The transforms are used only before the first wait.
Routine Tarn_Camera::AutoFocusRoutine(std::vector<Transform*> targets) {
    float e = 0;
    // The sizes add up: extents of 3 and 5 give 8, so the distance goes to 22.4 and the height to
    // 5.2.
    for (Transform* t : targets)
        if (t) e += Tarn_GetBounds::MaxBoundsExtent(t);
    if (e <= 0) co_return;  // nothing drawn to fit to
    float timer = 3;
    while (timer > 0) {
        const float dt = Time::deltaTime();
        timer -= dt;
        TPSDistance = Mathf::Lerp(TPSDistance, 2.8f * e, 2 * dt);
        TPSHeight = Mathf::Lerp(TPSHeight, 0.65f * e, 2 * dt);
        co_await NextFrame();
    }
    // The easing only approaches its goal; after three seconds a fraction of a percent of the gap
    // is left, and this closes it.
    TPSDistance = 2.8f * e;
    TPSHeight = 0.65f * e;
}

void Tarn_Camera::ResetCamera() {
    // Tracking is switched off for every mode and on again below for the fixed one, so leaving
    // that mode stops the rig.
    if (FixedCamera* f = FixedRig()) f->canTrackNow = false;
    _TPSTiltAngle = 0;
    _collisionPos = Vec3(0);
    _collisionRot = Quaternion::Identity();
    if (actualCamera) {
        actualCamera->transform()->SetLocalPosition(Vec3(0));
        actualCamera->transform()->SetLocalRotation(Quaternion::Identity());
    }
    pivot->transform.SetLocalPosition(_collisionPos);
    pivot->transform.SetLocalRotation(_collisionRot);
    _zoomScroll = 0;
    // The start rotation is in Euler angles: its y, the yaw, sets the horizontal orbit and its x,
    // the pitch, the vertical one.
    _orbitX = TPSStartRotation.y;
    _orbitY = TPSStartRotation.x;
    TPSStartRotation = Vec3(0);  // applies once
    if (actualCamera) actualCamera->orthographic = false;
    _occluded = false;

    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    // Puts this object exactly on the mount, from where it moves along as a child.
    auto mount = [this](Transform* parent) {
        transform()->SetParent(parent, false);
        transform()->SetLocalPosition(Vec3(0));
        transform()->SetLocalRotation(Quaternion::Identity());
    };
    switch (cameraMode) {
        case CameraMode::TPS:
            transform()->SetParent(nullptr, true);
            _targetFieldOfView = TPSMinimumFOV;
            break;
        case CameraMode::FPS:
            if (HoodCamera* h = cameraTarget.hoodCamera()) mount(h->transform());
            _targetFieldOfView = hoodCameraFOV;
            break;
        case CameraMode::WHEEL:
            if (WheelCamera* w = cameraTarget.wheelCamera()) mount(w->transform());
            _targetFieldOfView = wheelCameraFOV;
            break;
        case CameraMode::FIXED:
            if (FixedCamera* f = FixedRig()) {
                mount(f->transform());
                f->canTrackNow = true;
            }
            _targetFieldOfView = 60;
            break;
        case CameraMode::CINEMATIC:
            if (CinematicCamera* c = CinematicRig(); c && c->pivot) mount(&c->pivot->transform);
            _targetFieldOfView = 30;
            break;
        case CameraMode::TOP:
            transform()->SetParent(nullptr, true);
            pivot->transform.SetLocalPosition(Vec3(0));
            pivot->transform.SetLocalRotation(Quaternion::Identity());
            _targetFieldOfView = minimumOrtSize;
            if (car) {
                _targetPosition =
                    car->transform()->position() + car->transform()->forward() * _topCameraDistanceOffset;
                transform()->SetPosition(car->transform()->position());
            }
            break;
    }
}

// ---- per frame ----

void Tarn_Camera::Update() {
    if (!actualCamera) return;
    GameObject* camObject = actualCamera->gameObject();
    // Switches off the camera's object and not this component, so Update keeps running and can
    // turn it on again.
    if (!isRendering) {
        if (camObject->activeSelf()) camObject->SetActive(false);
        return;
    }
    if (!camObject->activeSelf()) camObject->SetActive(true);
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    if (!car) return;
    RefreshInputs();
    const float dt = Time::deltaTime();
    // Modes set the goal and this eases toward it: with a 0.02 s frame a tenth of the gap is
    // closed, so from 60 toward 70 the first step gives 61.
    actualCamera->fieldOfView += (_targetFieldOfView - actualCamera->fieldOfView) * Mathf::Clamp01(5 * dt);
    // Scales speed to 0..1: a velocity of 25 gives 0.25, and 100 or more gives 1.
    if (TPSDynamic && car->rigid())
        _TPSDynamicInput = std::min(1.0f, glm::length(car->rigid()->velocity()) / 100.0f);
}

void Tarn_Camera::RefreshInputs() {
    inputs = InputManager::GetInputs();
    _orbitX += inputs.orbitX;
    // Clamping the stored angle also limits what OnDrag added since the last frame. The horizontal
    // angle is free to run past a full turn.
    _orbitY = Mathf::Clamp(_orbitY - inputs.orbitY, minOrbitY, maxOrbitY);
    const float k = Mathf::Clamp01(Time::deltaTime() * orbitSmooth);
    _orbitXSmoothed += (_orbitX - _orbitXSmoothed) * k;
    _orbitYSmoothed += (_orbitY - _orbitYSmoothed) * k;
}

bool Tarn_Camera::BlocksView(const RaycastHit& hit) const {
    // Neither the car nor the trailer it tows hides the car.
    const Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    if (!hit.collider || hit.collider->isTrigger() || !car) return false;
    const Transform* t = hit.collider->transform();
    const TruckTrailer* trailer = car->attachedTrailer.Get();
    return !t->IsChildOf(car->transform()) && !(trailer && t->IsChildOf(trailer->transform()));
}

bool Tarn_Camera::Occluder(const Vec3& from, const Vec3& to, RaycastHit& out) const {
    // The nearest blocking hit; the car's own colliders along the line never hide it.
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // A line this short has no usable direction, and the division by its length below would blow
    // up.
    if (length < 1e-4f) return false;
    // The line starts inside the car: its own body is passed over before any exact test (every
    // collider of it is the car's, so BlocksView would drop those hits anyway).
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    const Rigidbody* body = car ? car->rigid() : nullptr;
    // A body outside the car's hierarchy may carry colliders that are not the car's, so it is not
    // skipped and BlocksView judges each hit.
    if (body && !body->transform()->IsChildOf(car->transform())) body = nullptr;
    // The first hit that blocks is taken, so this depends on the hits being ordered nearest first.
    for (const RaycastHit& hit :
         Physics::RaycastAllIgnoring(body, from, d / length, length, occlusionLayerMask))
        if (BlocksView(hit)) {
            out = hit;
            return true;
        }
    return false;
}

void Tarn_Camera::FixedUpdate() {
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    if (!car || !car->gameObject()->activeInHierarchy()) return;
    RaycastHit hit;
    // Only ever sets the flag, so a block seen in one physics step survives later clear steps
    // until FIXED or ResetCamera clears it.
    if (Occluder(car->transform()->position(), transform()->position(), hit)) _occluded = true;
}

void Tarn_Camera::LateUpdate() {
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    // While time is stopped nothing below runs, so a mode picked during a pause gets its reset
    // once time moves again.
    if (!car || !car->gameObject()->activeInHierarchy() || Time::timeScale() <= 0) return;
    switch (cameraMode) {
        case CameraMode::TPS:
            if (useOrbitInTPSCameraMode) OrbitResetCheck();
            TPS();
            break;
        case CameraMode::FPS:
            if (useOrbitInHoodCameraMode) OrbitResetCheck();
            FPS();
            break;
        case CameraMode::WHEEL:
            if (useOcclusion && _occluded) ChangeCamera(CameraMode::TPS);
            break;
        case CameraMode::FIXED:
            FIXED();
            break;
        case CameraMode::CINEMATIC:
            CINEMATIC();
            break;
        case CameraMode::TOP:
            TOP();
            break;
    }
    // Comes after the mode's own step, so a change made by that step is reset in the same frame.
    if (_lastCameraMode != cameraMode) ResetCamera();
    _lastCameraMode = cameraMode;
    // Counts even while automatic changing is off, so turning it on after more than 10 seconds
    // switches the view at once.
    autoChangeCameraTimer += Time::deltaTime();
    if (useAutoChangeCamera && autoChangeCameraTimer > 10) {
        autoChangeCameraTimer = 0;
        // _lastCameraMode is already stored, so the mode chosen here is reset in the next
        // LateUpdate.
        ChangeCamera();
    }
}

void Tarn_Camera::OrbitResetCheck() {
    // Any change of the angle, by drag or by input, starts the two-second wait anew.
    if (_orbitX != _oldOrbitX) {
        _oldOrbitX = _orbitX;
        _orbitResetTimer = 2;
    }
    if (_orbitY != _oldOrbitY) {
        _oldOrbitY = _orbitY;
        _orbitResetTimer = 2;
    }
    if (_orbitResetTimer > 0) _orbitResetTimer -= Time::deltaTime();
    // Zeroing the raw angles hands the yaw in TPS back to the car's heading; the smoothed angles
    // ease to 0 in RefreshInputs.
    if (orbitReset && cameraTarget.speed() >= 25 && _orbitResetTimer <= 0) _orbitX = _orbitY = 0;
}

void Tarn_Camera::TPS() {
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    Transform* ct = car->transform();
    const float dt = Time::deltaTime();
    // Goes back to last frame's rotation as it was before pitch, tilt and speed effects were
    // added. Damping from the final rotation would add those again every frame.
    transform()->SetRotation(_TPSLastRotation);

    if (car->direction != _lastDirection) _direction = car->direction;
    _lastDirection = car->direction;
    float yawOffset = (TPSAutoReverse && _direction != 1) ? 180.0f : 0.0f;
    // Set rather than added, so looking back while the view is already reversed does not turn it
    // forward again.
    if (lookBackNow) yawOffset = 180;

    float damping = lookBackNow ? 1.0f : TPSRotationDamping;
    if (TPSFreeFall && Time::time() >= 1 && !car->isGrounded) damping = -500;
    // Higher damping follows faster: 0.9 gives 0.1 s and looking back gives 0. In free fall -500
    // gives 501 s, so the camera practically holds its angles until the car lands.
    const float smoothTime = 1 - damping;

    const Vec3 camEuler = transform()->eulerAngles();
    const Vec3 carEuler = ct->eulerAngles();
    // An axis with neither a lock nor an orbit stays at 0 in world angles.
    float x = 0, y = 0, z = 0;
    if (TPSLockX) {
        // Seen from the front the car's pitch is reversed: a car at 350 degrees, that is -10,
        // needs 10.
        const float pitch = yawOffset == 180 ? -Signed(carEuler.x) : carEuler.x;
        x = Mathf::SmoothDampAngle(camEuler.x, pitch, _xVelocity, smoothTime, dt);
    }
    const bool orbit = useOrbitInTPSCameraMode;
    if (orbit && _orbitY != 0) x = _orbitYSmoothed;
    // Tests the raw angle, since OrbitResetCheck sets it to exactly 0 to end the orbit. The time
    // of 0.025 s is short because the smoothed angle is already eased.
    if (orbit && _orbitX != 0) {
        const float target = TPSLockY ? carEuler.y + _orbitXSmoothed : _orbitXSmoothed;
        y = Mathf::SmoothDampAngle(camEuler.y, target, _yVelocity, 0.025f, dt);
    } else if (TPSLockY) {
        y = Mathf::SmoothDampAngle(camEuler.y, carEuler.y + yawOffset, _yVelocity, smoothTime, dt);
    }
    if (TPSLockZ) z = Mathf::SmoothDampAngle(camEuler.z, carEuler.z, _zVelocity, smoothTime, dt);

    _zoomScroll =
        Mathf::Clamp(_zoomScroll + inputs.scroll.y * zoomScrollMultiplier, minimumScroll, maximumScroll);

    const Quat rotation = Quaternion::Euler(x, y, z);
    // Three frames of reference meet here: the distance runs back along the camera's view,
    // TPSOffset follows the car's axes, and the height is straight up in the world. A distance of
    // 6 with a zoom of -1 puts the camera 5 behind.
    Vec3 position = ct->position() + rotation * Vec3(0, 0, -(TPSDistance + _zoomScroll)) +
                    ct->rotation() * TPSOffset + Vec3(0, TPSHeight, 0);
    // At full input the camera moves 1 forward along its view and 0.5 down.
    if (TPSDynamic) position += rotation * Vec3(0, 0, _TPSDynamicInput) - Vec3(0, 0.5f * _TPSDynamicInput, 0);
    if (Time::timeScale() > 0) {
        transform()->SetRotation(rotation);
        transform()->SetPosition(position);
    }

    if (dt != 0) {
        // The offset fades to zero while the pivot chases it at twice the rate, so a hit shows as
        // a quick push and a soft return instead of a jump.
        _collisionPos = Vector3::Lerp(_collisionPos, Vec3(0), 5 * dt);
        _collisionRot = Quaternion::Lerp(_collisionRot, Quaternion::Identity(), 5 * dt);
        pivot->transform.SetLocalPosition(
            Vector3::Lerp(pivot->transform.localPosition(), _collisionPos, 10 * dt));
        pivot->transform.SetLocalRotation(
            Quaternion::Lerp(pivot->transform.localRotation(), _collisionRot, 10 * dt));
    }

    // At a speed of 75 the goal is halfway between minimum and maximum, and from 150 it is the
    // maximum. Boost only swaps the upper end.
    _targetFieldOfView = Mathf::Lerp(TPSMinimumFOV, cameraTarget.nos() ? TPSMaximumNOSFOV : TPSMaximumFOV,
                                     std::min(1.0f, std::fabs(cameraTarget.speed()) / 150.0f));
    const float side = cameraTarget.localVelocity().x;
    // Below a sideways speed of 1 the tilt grows with the square, above it linearly: 0.5 gives a
    // factor of -0.001 and 5 gives -0.02.
    _TPSTiltAngle =
        TPSTiltMaximum * (Mathf::Clamp(side, -1.0f, 1.0f) * std::fabs(side) / -250.0f) * TPSTiltMultiplier;

    if (useOcclusion) {
        RaycastHit hit;
        // Casts afresh to the position just computed instead of using _occluded, which belongs to
        // an earlier position. The camera is then set 0.2 off the surface along its normal.
        if (Occluder(ct->position(), transform()->position(), hit))
            transform()->SetPosition(hit.point + hit.normal * 0.2f);
    }

    // Must be saved before the extra angles below are applied, as the next frame starts from it.
    _TPSLastRotation = transform()->rotation();
    Quat r = transform()->rotation() * Quaternion::Euler(TPSPitch, 0, TPSYaw + _TPSTiltAngle);
    if (TPSDynamic) r = r * Quaternion::Euler(-10 * _TPSDynamicInput, 0, 0);
    transform()->SetRotation(r);
}

void Tarn_Camera::FPS() {
    if (Time::timeScale() <= 0) return;
    // LateUpdate has already checked the car. Only the rotation is set here, since the position
    // comes from the hood mount.
    const Quat car = cameraTarget.playerVehicle->transform()->rotation();
    transform()->SetRotation(
        useOrbitInHoodCameraMode ? car * Quaternion::Euler(_orbitYSmoothed, _orbitXSmoothed, 0) : car);
}

void Tarn_Camera::FIXED() {
    FixedCamera* f = FixedRig();
    if (!f) return;
    // Detaches the rig in place, so it does not move along with a parent.
    if (f->transform()->parent()) f->transform()->SetParent(nullptr, true);
    if (useOcclusion && _occluded) {
        f->ChangePosition();
        // Cleared so that one blocked view asks for one move; FixedUpdate sets it again if the new
        // place is blocked too.
        _occluded = false;
    }
}

void Tarn_Camera::CINEMATIC() {
    CinematicCamera* c = CinematicRig();
    if (!c) return;
    if (c->transform()->parent()) c->transform()->SetParent(nullptr, true);
    // Replaces the value ResetCamera chose, so the rig can vary its zoom while it runs.
    _targetFieldOfView = c->targetFOV;
    if (useOcclusion && _occluded) ChangeCamera(CameraMode::TPS);
}

void Tarn_Camera::TOP() {
    Tarn_CarController* car = cameraTarget.playerVehicle.Get();
    if (actualCamera) actualCamera->orthographic = useOrthoForTopCamera;
    const float s = std::min(1.0f, std::fabs(cameraTarget.speed()) / 100.0f);
    _topCameraDistanceOffset = maximumZDistanceOffset * s;
    // One value serves both projections: it is the orthographic size below and the field of view
    // Update eases toward. At a speed of 50 it lies midway between the two sizes.
    _targetFieldOfView = minimumOrtSize + (maximumOrtSize - minimumOrtSize) * s;
    if (actualCamera) actualCamera->orthographicSize = _targetFieldOfView;
    _targetPosition = car->transform()->position() + car->transform()->forward() * _topCameraDistanceOffset;
    if (Time::timeScale() > 0) {
        transform()->SetPosition(_targetPosition);
        transform()->SetRotation(Quaternion::Euler(topCameraAngle));
    }
    // This object sits on the target point and the pivot backs away along the view axis.
    // ResetCamera puts the pivot back when the mode changes.
    pivot->transform.SetLocalPosition(Vec3(0, 0, -topCameraDistance));
}

void Tarn_Camera::Collision(const TarnEngine::Collision& collision) {
    if (!enabled() || !isRendering || cameraMode != CameraMode::TPS || !TPSCollision) return;
    if (collision.contacts.empty()) return;
    const Vec3 r = collision.relativeVelocity;
    const Vec3 n = collision.contacts[0].normal;
    // Weakens hits whose normal lies along the camera's up axis: a straight landing gives a factor
    // near 0, a wall hit one near 1.
    const Vec3 v = r * (1 - std::fabs(glm::dot(transform()->up(), n)));
    const float m = glm::length(v);
    const Vec3 d = m > 0.00001f ? v / m : Vec3(0);
    // Measures how hard the hit goes into the surface: 10 at a dot product of 0.3 gives 3 and is
    // ignored. A zero velocity also ends here.
    if (m * std::fabs(glm::dot(n, d)) < 5) return;
    _collisionDirection = transform()->InverseTransformDirection(v) / 30.0f;
    // A velocity of 12 along one axis becomes 0.4, a push of 2. Pushes of successive hits add up,
    // while the rotation below is replaced.
    _collisionPos -= 5.0f * _collisionDirection;
    const Vec3& dir = _collisionDirection;
    _collisionRot = Quaternion::Euler(-10 * dir.z, -10 * dir.y, -10 * dir.x);
    const float fov = actualCamera ? actualCamera->fieldOfView : _targetFieldOfView;
    // Dips below the present view by at most 15: from 60, a relative velocity of 20 gives 45. TPS
    // sets the goal again on its next run, so the dip is brief.
    _targetFieldOfView = fov - std::min(glm::length(r), 15.0f);
}

}  // namespace TarnGame
