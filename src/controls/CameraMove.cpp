/*
 * StartUp takes the starting angles from the transform, then after a short wait finds the target
 * and sets the yaw. From then on Update turns input into changes of distance, yaw and pitch, and
 * derives rotation and position from those three. Nothing moves without permission to drag, a
 * target and a Camera on the same object.
 */
#include "controls/CameraMove.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace TarnGame {
using namespace TarnEngine;

void CameraMove::Start() {
    StartRoutine(StartUp());
}

Routine CameraMove::StartUp() {
    const Vec3 e = transform()->eulerAngles();
    // The fields cross over: Euler y is the yaw kept in x, and Euler x is the pitch kept in y.
    x = e.y;
    y = e.x;
    if (auto* rb = gameObject()->GetComponent<Rigidbody>())
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    co_await WaitForSeconds(0.3f);
    if (!isGarage) {
        GameObject* player = Runtime::Get().FindWithTag("Player");
        target = player ? &player->transform : nullptr;
    }
    // Replaces the yaw read above, in the garage too; the pitch read above stays.
    x = newXValue;
}

void CameraMove::Update() {
    if (!canDrag || !target || !gameObject()->GetComponent<Camera>()) return;
    const InputSystem* input = InputSystem::Instance();
    // The wheel zooms in proportion to the radius; the limits hold here only.
    const float wheel = input ? input->GetAxis("Mouse ScrollWheel") : 0;
    distance = Mathf::Clamp(distance + wheel * distance, minDistance, maxDistance);
    const std::vector<TouchFinger> none;
    const std::vector<TouchFinger>& touches = input ? input->touches() : none;
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        touch = touches[0];
        x += touch.deltaPosition.x * xSpeed * 0.02f;
        y -= touch.deltaPosition.y * ySpeed * 0.02f;
    }
    if (touches.size() >= 2 &&
        (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved)) {
        curDist = glm::length(touches[0].position - touches[1].position);
        // Only movement of the fingers relative to each other counts: deltas (5,0) and (-5,0) give
        // 10, so a step of pinchSpeed, while equal deltas give 0.
        const float step = glm::length(touches[0].deltaPosition - touches[1].deltaPosition) * pinchSpeed / 10;
        distance += curDist > lastDist ? step : -step;  // spreading the fingers moves away
        lastDist = curDist;
    }
    if (touches.size() == 2 && input) {
        x += input->GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= input->GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = Mathf::Clamp(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quat rotation = Quaternion::Euler(y, x, 0);
    // The offset lies behind the orbit centre along the view direction, so the same rotation also
    // makes the camera look at that centre.
    const Vec3 orbit = rotation * Vec3(0, 0, -distance) + target->position() + Vec3(0, yOffset, 0);
    // The factor is a whole number clamped to 0..1: 0 keeps the position, and 1 or more, such as
    // the default 5, jumps straight to the orbit.
    transform()->SetPosition(
        glm::mix(transform()->position(), orbit, Mathf::Clamp01(static_cast<float>(cameraSpeed))));
    transform()->SetRotation(rotation);
}

}  // namespace TarnGame
