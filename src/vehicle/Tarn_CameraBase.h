#pragma once
// What the vehicle registry needs from the driving camera: follow a car, drop it, switch mode,
// orbit by touch.
// The driving camera derives from it and raises OnCameraSpawned when it is created.
#include <vector>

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
    // Fits the chase view to these objects (a car and the trailer it tows), or back to the car
    // alone when the list is empty; a camera without auto focus ignores it.
    virtual void FocusOn(const std::vector<TarnEngine::Transform*>& targets) { (void)targets; }

    static inline TarnEngine::Event<TarnEngine::GameObject*> OnCameraSpawned;
};

}  // namespace TarnGame
