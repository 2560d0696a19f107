/*
 * Blends the garage camera between viewpoints and lets drags turn it around the looked-at point. A
 * camera-move event only records a start and a goal; LateUpdate advances the blend, and Apply adds
 * the orbit before writing the transform. OrbitCamera's drag handlers change only orbitYaw and
 * orbitPitch, which the next LateUpdate picks up. The blended pose is kept without the orbit, so a
 * new move does not count it twice.
 */
#include "garage/menu/GarageCamera.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

// The table follows the order of CamerasEnum: Paint is 8 and reads names[8]. A value outside the
// table gives Main.
const char* CameraName(CamerasEnum c) {
    static const char* names[] = {"Main",        "Garage",         "Race",
                                  "Upgrade",     "Customize",      "Wheels",
                                  "Rings",       "Suspension",     "Paint",
                                  "Neon",        "Glass",          "Body",
                                  "Window",      "BodyPaint",      "RimsPaint",
                                  "RoofPaint",   "HoodPaint",      "WindowTint",
                                  "VinylsPlain", "VinylsColorful", "VinylsCamouflage",
                                  "Ad"};
    const int i = static_cast<int>(c);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Main";
}

void CameraCinematicMovement::Awake() {
    _sub = MenuUIEvents::OnCameraMove.Subscribe([this](CamerasEnum c) { MoveToCamera(c); });
}
void CameraCinematicMovement::OnDestroy() {
    MenuUIEvents::OnCameraMove.Unsubscribe(_sub);
}

void CameraCinematicMovement::MoveToCamera(CamerasEnum camera) {
    if (!_poses.count(camera)) camera = CamerasEnum::Main;  // a viewpoint the scene did not author
    // The first placement is immediate: _t becomes 1, so nothing is blended. Without even a Main
    // pose the camera uses its current position and looks at (0, 0.6, 0).
    if (!_placed) {
        _to = camera;
        _shown = _from =
            _poses.count(camera) ? _poses[camera] : CameraPose{transform()->position(), {0, 0.6f, 0}};
        _t = 1;
        _placed = true;
        return;
    }
    // Starting from the pose on show lets a move interrupt another midway without a jump.
    _from = _shown;
    _to = camera;
    _t = 0;
}

void CameraCinematicMovement::LateUpdate() {
    if (!_placed) MoveToCamera(_to);
    const CameraPose& goal = _poses.count(_to) ? _poses[_to] : _from;
    // Unscaled time keeps the move going while the time scale is zero. At 0.9 s per move, a 0.09 s
    // frame adds 0.1; a duration of zero or less finishes at once.
    if (_t < 1) _t = std::min(1.0f, _t + (_moveSeconds > 0 ? Time::unscaledDeltaTime() / _moveSeconds : 1));
    const float s = _t * _t * (3 - 2 * _t);  // eased in and out
    _shown.position = _from.position + (goal.position - _from.position) * s;
    _shown.target = _from.target + (goal.target - _from.target) * s;
    Apply(_shown);
}

void CameraCinematicMovement::Apply(const CameraPose& pose) {
    // The orbit turns the viewpoint about the looked-at point: yaw about the vertical, pitch
    // about the camera's right.
    Vec3 offset = pose.position - pose.target;
    offset = Quaternion::AngleAxis(orbitYaw, {0, 1, 0}) * offset;
    Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), offset));
    // With the camera straight above the target the cross product is zero and normalising it is
    // not finite, so pitch is skipped.
    if (std::isfinite(right.x)) offset = Quaternion::AngleAxis(orbitPitch, right) * offset;
    Vec3 p = pose.target + offset;
    p.y = std::max(p.y, 0.3f);  // m: never under the floor
    transform()->SetPosition(p);
    transform()->LookAt(pose.target);
}

void OrbitCamera::Awake() {
    _sub = MenuUIEvents::OnCameraLockedToMove.Subscribe([this](bool locked) { SetCameraLocked(locked); });
}
void OrbitCamera::OnDestroy() {
    MenuUIEvents::OnCameraLockedToMove.Unsubscribe(_sub);
}

void OrbitCamera::ResetCamera() {
    if (auto* c = _camera.Get()) c->orbitYaw = c->orbitPitch = 0;
}

void OrbitCamera::OnBeginDrag(PointerEventData&) {
    _dragStart = Time::unscaledTime();
}

void OrbitCamera::OnDrag(PointerEventData& e) {
    auto* c = _camera.Get();
    if (!c || _isLocked) return;
    if (_xSpeedDivider > 0) c->orbitYaw += e.delta.x / _xSpeedDivider;
    if (_ySpeedDivider > 0)
        c->orbitPitch = Mathf::Clamp(c->orbitPitch - e.delta.y / _ySpeedDivider, _minPitch, _maxPitch);
}

void OrbitCamera::OnEndDrag(PointerEventData& e) {
    const Vec2 travel = e.position - e.pressPosition;
    const float width = static_cast<float>(std::max(1, Screen::width()));
    // On a screen 1000 pixels wide, 200 pixels left and 50 down within 0.3 s is a flick: 200
    // exceeds both 120 and 2 * 50. The yaw for that travel is subtracted again and onSwipe gets 1.
    if (!_isLocked && onSwipe && Time::unscaledTime() - _dragStart <= _swipeSeconds &&
        std::abs(travel.x) > _swipeFraction * width && std::abs(travel.x) > 2 * std::abs(travel.y)) {
        // A flick left shows the next car, as turning a page does.
        if (auto* c = _camera.Get()) c->orbitYaw -= travel.x / _xSpeedDivider;
        onSwipe(travel.x < 0 ? 1 : -1);
    }
}

}  // namespace TarnGame::Menu
