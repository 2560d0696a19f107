/*
 * Places the camera behind the car once, then eases it after the car each frame. Start launches a
 * routine that finds the car and sets the opening pose; LateUpdate does nothing until that has
 * finished. The transform itself holds the smoothing state, as each frame starts from the yaw and
 * height the last one left.
 */
#include "controls/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

float SmoothFollow::CarYaw() const {
    return _target->eulerAngles().y;
}

Vec3 SmoothFollow::Anchor() const {
    // Only yaw turns the offset, so the car's pitch and roll don't swing the anchor.
    return _target->position() + Quaternion::Euler(0, CarYaw(), 0) * _offset;
}

void SmoothFollow::Start() {
    _currentCamera = gameObject()->GetComponent<Camera>();
    StartRoutine(PlaceRoutine());
}

Routine SmoothFollow::PlaceRoutine() {
    co_await EndOfFrame();
    Tarn_CarController* car = Runtime::Get().FindObjectOfType<Tarn_CarController>();
    if (!car) co_return;  // nothing to follow: the camera stays as authored
    _vehicleController = car;
    _target = car->transform();
    _carPhysics = car->rigid();
    const Vec3 anchor = Anchor();
    const Vec3 back = Quaternion::Euler(0, CarYaw(), 0) * Vec3(0, 0, _distance);
    transform()->SetPosition(Vec3(anchor.x - back.x, anchor.y + _height, anchor.z - back.z));
    transform()->LookAt(anchor);
    // Set last, as this flag lets LateUpdate start.
    _initialRotationSet = true;
}

void SmoothFollow::LateUpdate() {
    Rigidbody* body = _carPhysics.Get();
    // Also guards _target, a plain pointer that is used only once these checks pass.
    if (!_initialRotationSet || !_vehicleController || !body) return;
    const float dt = Time::deltaTime();
    const float ms = glm::length(body->velocity());
    _speed = ms * kMphPerMs;
    if (Camera* cam = _currentCamera.Get()) {
        const float fov = cam->fieldOfView;
        // At 50 mph the target is 60 + 10 = 70 degrees; with a rate of 30, a 1/60 s frame closes
        // half the gap.
        cam->fieldOfView = std::clamp(
            fov + (_minFov + std::abs(_speed / 5) - fov) * Mathf::Clamp01(_speedDamp * dt), _minFov, _maxFov);
    }
    _rotationDamping = RotationDampingFor(ms);
    const float ownYaw = transform()->eulerAngles().y;
    // DeltaAngle takes the short way round: from 350 to 10 degrees is +20, not -340.
    const float yaw = ownYaw + Mathf::DeltaAngle(ownYaw, CarYaw()) * Mathf::Clamp01(_rotationDamping * dt);
    const Vec3 anchor = Anchor();
    const float y = transform()->position().y;
    const float height = y + (anchor.y + _height - y) * Mathf::Clamp01(_heightDamping * dt);
    const Vec3 back = Quaternion::Euler(0, yaw, 0) * Vec3(0, 0, _distance);
    transform()->SetPosition(Vec3(anchor.x - back.x, height, anchor.z - back.z));
    // Aims from the new position, so it must follow SetPosition.
    transform()->LookAt(anchor);
}

}  // namespace TarnGame
