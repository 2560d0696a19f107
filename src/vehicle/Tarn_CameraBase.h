#pragma once
// What the vehicle registry needs from the driving camera: follow a car, drop it, switch mode,
// orbit by touch.
// The driving camera derives from it and raises OnCameraSpawned when it is created.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace TarnGame {

class Tarn_CarController;

class Tarn_CameraBase : public TarnEngine::Component {
public:
    virtual void SetTarget(Tarn_CarController* car) = 0;
    virtual void RemoveTarget() = 0;
    virtual void ChangeCamera() = 0;
    // Touch orbit: one drag step of the camera's drag area, screen pixels.
    virtual void OnDrag(const TarnEngine::Vec2& pointerDelta) = 0;

    static inline TarnEngine::Event<TarnEngine::GameObject*> OnCameraSpawned;
};

}  // namespace TarnGame
