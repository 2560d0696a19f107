/*
 * EnableDrag passes its value to the CameraMove held in cm and does nothing while there is none.
 * Start fills cm at the end of the frame, keeping one already assigned.
 */
#include "controls/DragCamera.h"

#include "controls/CameraMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame {
using namespace TarnEngine;

void DragCamera::EnableDrag(bool value) {
    if (CameraMove* c = cm.Get()) c->canDrag = value;
}

void DragCamera::Start() {
    StartRoutine(FindOrbit());
}

Routine DragCamera::FindOrbit() {
    co_await EndOfFrame();
    if (cm) co_return;
    if (GameObject* go = Runtime::Get().Find(kOrbitCameraName)) cm = go->GetComponent<CameraMove>();
    if (!cm) SetEnabled(false);
}

}  // namespace TarnGame
