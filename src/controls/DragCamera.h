#pragma once
// Switches an orbit camera's dragging on and off (bound to UI controls). Without an authored
// one it takes the CameraMove of the object named "Camera-4-Orbit"; with none it turns itself off.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnGame {

class CameraMove;

class DragCamera : public TarnEngine::ComponentT<DragCamera> {
public:
    static constexpr const char* kOrbitCameraName = "Camera-4-Orbit";
    TarnEngine::Ref<CameraMove> cm;

    void EnableDrag(bool value);
    void Start() override;

private:
    TarnEngine::Routine FindOrbit();
};

}  // namespace TarnGame
