#pragma once
// The player's driving camera: follows the registered car in one of six modes (chase, hood,
// wheel, fixed roadside, cinematic, top-down), cycles them on "Change Camera", turns round on
// "Look Back", reads orbit and zoom from the shared inputs, widens its view with speed and
// nitrous, kicks on impacts, pulls in when its view of the car is blocked and fits its chase
// distance to the car's size. The rig is this object, a child "Pivot" carrying the impact
// kick, and the render camera below the pivot. Units: metres, degrees, km/h, seconds.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsTypes.h"
#include "vehicle/Inputs.h"
#include "vehicle/Tarn_CameraBase.h"

namespace TarnEngine {
class Camera;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;
class HoodCamera;
class WheelCamera;

class Tarn_Camera : public Tarn_CameraBase {
public:
    enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };

    // The followed car and the mounts found on it (looked up once, on first use).
    struct CameraTarget {
        TarnEngine::Ref<Tarn_CarController> playerVehicle;
        bool nos() const;
        float speed() const;                     // km/h
        TarnEngine::Vec3 localVelocity() const;  // m/s in the car's axes
        HoodCamera* hoodCamera();
        WheelCamera* wheelCamera();

    private:
        TarnEngine::Ref<HoodCamera> _hoodCamera;
        TarnEngine::Ref<WheelCamera> _wheelCamera;
        bool _hoodSearched = false, _wheelSearched = false;
    };

    CameraTarget cameraTarget;
    bool isRendering = true;
    TarnEngine::Camera* actualCamera = nullptr;
    TarnEngine::GameObject* pivot = nullptr;
    Inputs inputs;
    CameraMode cameraMode = CameraMode::TPS;

    bool TPSLockX = true, TPSLockY = true, TPSLockZ = true;
    bool TPSFreeFall = true;
    bool TPSDynamic = false;
    bool useTopCameraMode = false;
    bool useHoodCameraMode = true;
    bool useOrbitInTPSCameraMode = true;
    bool useOrbitInHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useOrthoForTopCamera = false;
    bool useOcclusion = true;
    std::uint32_t occlusionLayerMask = TarnEngine::LayerMask::Everything;
    bool useAutoChangeCamera = false;
    float autoChangeCameraTimer = 0;  // s
    TarnEngine::Vec3 topCameraAngle{45, 45, 0};
    float topCameraDistance = 100;
    float maximumZDistanceOffset = 10;
    float TPSDistance = 6;
    float TPSHeight = 2;
    float TPSRotationDamping = 0.7f;
    float TPSTiltMaximum = 15;
    float TPSTiltMultiplier = 1.5f;
    float TPSYaw = 0;
    float TPSPitch = 10;
    bool TPSAutoFocus = true;
    bool TPSAutoReverse = true;
    bool TPSCollision = true;
    TarnEngine::Vec3 TPSOffset{0, 0, 0.2f};
    TarnEngine::Vec3 TPSStartRotation{0, 0, 0};
    float TPSMinimumFOV = 40, TPSMaximumFOV = 60, TPSMaximumNOSFOV = 90;
    float hoodCameraFOV = 60, wheelCameraFOV = 60;
    float minimumOrtSize = 10, maximumOrtSize = 20;
    float zoomScrollMultiplier = 5, minimumScroll = 0, maximumScroll = 5;
    float minOrbitY = -15, maxOrbitY = 70;
    float orbitXSpeed = 0, orbitYSpeed = 100, orbitSmooth = 40;
    bool orbitReset = false;
    bool lookBackNow = false;
    int cameraSwitchCount = 0;

    // ---- read-only state (tests, HUD) ----
    float targetFieldOfView() const { return _targetFieldOfView; }
    void SetTargetFieldOfView(float fov) { _targetFieldOfView = fov; }
    bool occluded() const { return _occluded; }
    float orbitX() const { return _orbitX; }
    float orbitY() const { return _orbitY; }
    float zoomScroll() const { return _zoomScroll; }
    TarnEngine::Vec3 collisionPos() const { return _collisionPos; }

    void SetTarget(Tarn_CarController* player) override;
    void RemoveTarget() override;
    void ChangeCamera() override;
    void ChangeCamera(CameraMode mode) { cameraMode = mode; }
    void ToggleCamera(bool state) { isRendering = state; }
    void OnLookBack(bool state) { lookBackNow = state; }
    // Touch orbit from the drag area: pixels of this drag step.
    void OnDrag(const TarnEngine::Vec2& pointerDelta) override;
    void OnDrag(float x, float y);
    void AutoFocus();
    void AutoFocus(const std::vector<TarnEngine::Transform*>& bounds);
    void FocusOn(const std::vector<TarnEngine::Transform*>& targets) override;
    void ResetCamera();
    // The impact kick for a hit of the followed car (the player-collision event).
    void Collision(const TarnEngine::Collision& collision);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void RefreshInputs();
    void OrbitResetCheck();
    void TPS();
    void FPS();
    void FIXED();
    void CINEMATIC();
    void TOP();
    bool BlocksView(const TarnEngine::RaycastHit& hit) const;
    bool Occluder(const TarnEngine::Vec3& from, const TarnEngine::Vec3& to,
                  TarnEngine::RaycastHit& out) const;
    TarnEngine::Routine AutoFocusRoutine(std::vector<TarnEngine::Transform*> targets);

    TarnEngine::Vec3 _collisionDirection{0}, _collisionPos{0};
    TarnEngine::Quat _collisionRot{1, 0, 0, 0};
    int _direction = 1, _lastDirection = 1;
    CameraMode _lastCameraMode = CameraMode::TPS;
    bool _occluded = false;
    float _oldOrbitX = 0, _oldOrbitY = 0, _orbitResetTimer = 0;
    float _orbitX = 0, _orbitY = 0, _orbitXSmoothed = 0, _orbitYSmoothed = 0;
    float _targetFieldOfView = 60;
    TarnEngine::Vec3 _targetPosition{0};
    float _topCameraDistanceOffset = 0;
    float _TPSDynamicInput = 0;
    TarnEngine::Quat _TPSLastRotation{1, 0, 0, 0};
    float _TPSTiltAngle = 0;
    float _xVelocity = 0, _yVelocity = 0, _zVelocity = 0;
    float _zoomScroll = 0;
    TarnEngine::RoutineHandle _focus;
    TarnEngine::SubscriptionId _collisionSub = 0, _changeSub = 0, _lookBackSub = 0;
};

}  // namespace TarnGame
