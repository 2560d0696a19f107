#pragma once
// The garage camera. CameraCinematicMovement flies between named viewpoints (one pose per
// CamerasEnum name, authored by the scene) with an eased move, never a cut; OrbitCamera sits
// on a full-screen backdrop under the menus, so a drag that starts on empty screen orbits
// the car (a drag on a button never does) and a quick horizontal flick asks for the next or
// previous car. CameraSwitcher is a button's "go to this viewpoint".
#include <functional>
#include <map>

#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnGame::Menu {

struct CameraPose {
    TarnEngine::Vec3 position;  // m, world
    TarnEngine::Vec3 target;    // m, the point looked at and orbited
};

class CameraCinematicMovement : public TarnEngine::ComponentT<CameraCinematicMovement> {
public:
    std::map<CamerasEnum, CameraPose> _poses;  // authored
    float _moveSeconds = 0.9f;                 // real seconds per move
    float orbitYaw = 0, orbitPitch = 0;        // degrees, set by OrbitCamera

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void MoveToCamera(CamerasEnum camera);
    CamerasEnum Current() const { return _to; }
    bool IsMoving() const { return _t < 1; }

private:
    void Apply(const CameraPose& pose);
    CameraPose _from{}, _shown{};
    CamerasEnum _to = CamerasEnum::Main;
    float _t = 1;
    bool _placed = false;
    TarnEngine::SubscriptionId _sub = 0;
};

class OrbitCamera : public TarnEngine::ComponentT<OrbitCamera>,
                    public TarnEngine::IBeginDragHandler,
                    public TarnEngine::IDragHandler,
                    public TarnEngine::IEndDragHandler {
public:
    TarnEngine::Ref<CameraCinematicMovement> _camera;  // authored
    float _xSpeedDivider = 4, _ySpeedDivider = 6;      // pixels per degree
    float _minPitch = -8, _maxPitch = 30;              // degrees
    float _swipeSeconds = 0.3f,
          _swipeFraction = 0.12f;                // a flick: quicker, and wider than this share of the screen
    std::function<void(int direction)> onSwipe;  // -1 previous car, +1 next car

    void Awake() override;
    void OnDestroy() override;
    void SetCameraLocked(bool isLocked) { _isLocked = isLocked; }
    bool IsLocked() const { return _isLocked; }
    void ResetCamera();
    void OnBeginDrag(TarnEngine::PointerEventData& e) override;
    void OnDrag(TarnEngine::PointerEventData& e) override;
    void OnEndDrag(TarnEngine::PointerEventData& e) override;

private:
    bool _isLocked = false;
    double _dragStart = 0;
    TarnEngine::SubscriptionId _sub = 0;
};

class CameraSwitcher : public TarnEngine::ComponentT<CameraSwitcher> {
public:
    CamerasEnum _camerasEnum = CamerasEnum::Main;
    bool _locked = false;
    void SwitchTo() {
        MenuUIEvents::SendCameraMove(_camerasEnum);
        MenuUIEvents::SendCameraLockedToMove(_locked);
    }
};

}  // namespace TarnGame::Menu
