#pragma once
// A chase camera for scenes without the player driving camera: it finds the first car in the
// scene by itself, keeps exactly `_distance` behind it horizontally, lets yaw and height lag
// (the yaw follows tighter the faster the car goes, not at all at rest) and widens the view
// with speed, 1° per 5 mph up to `_maxFov`. Metres, degrees, rates per second.
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class SmoothFollow : public TarnEngine::ComponentT<SmoothFollow> {
public:
    static constexpr float kMphPerMs = 2.2369363f;

    float _distance = 10;
    float _height = 5;
    float _heightDamping = 2;
    float _rotationDamping = 3;   // recomputed every frame from the car's speed
    TarnEngine::Vec3 _offset{0};  // anchor offset in the car's yaw frame
    float _minFov = 60, _maxFov = 74;
    float _speedDamp = 30;

    TarnEngine::Ref<TarnEngine::Rigidbody> _carPhysics;
    TarnEngine::Ref<TarnEngine::Camera> _currentCamera;
    bool _initialRotationSet = false;
    float _speed = 0;  // mph this frame
    TarnEngine::Transform* _target = nullptr;
    TarnEngine::Ref<Tarn_CarController> _vehicleController;

    // The yaw follow rate for a speed in m/s: 0 at rest, the full 3 from 13.3 m/s.
    static float RotationDampingFor(float speedMs) { return 3 * std::min(1.0f, speedMs * 3 / 40); }

    void Start() override;
    void LateUpdate() override;

private:
    TarnEngine::Routine PlaceRoutine();
    TarnEngine::Vec3 Anchor() const;
    float CarYaw() const;
};

}  // namespace TarnGame
