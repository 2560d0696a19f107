#pragma once
// An orbit camera around the object tagged "Player" (or an authored target in the garage),
// steered by one-finger drags, two-finger pinches, the mouse wheel and, with two fingers down,
// the mouse axes. It moves only while `canDrag` is set (DragCamera switches it). Pitch stays
// within [yMinLimit, yMaxLimit]; yaw turns without limit. Metres and degrees.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/input/InputDevices.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame {

class CameraMove : public TarnEngine::ComponentT<CameraMove> {
public:
    TarnEngine::Transform* target = nullptr;
    float distance = 1.5f;
    int cameraSpeed = 5;  // position follow factor, used clamped to 0..1
    float xSpeed = 175, ySpeed = 75;
    float pinchSpeed = 0;
    float lastDist = 0, curDist = 0;
    int yMinLimit = 10, yMaxLimit = 80;
    int xLimMin = -90, xLimMax = 140;  // not read: yaw is unlimited
    float minDistance = 0.5f, maxDistance = 1.5f;
    float x = 0, y = 0;  // yaw and pitch
    TarnEngine::TouchFinger touch;
    bool canDrag = false;
    bool isGarage = false;  // keeps the authored target
    float newXValue = -15;  // yaw once the target is found
    float yOffset = 0;      // height added to the orbit centre

    void Start() override;
    void Update() override;

private:
    TarnEngine::Routine StartUp();
};

}  // namespace TarnGame
