/*
 * Forwards each drag step's movement to the active player camera; without a registry or camera the
 * step is dropped. The press flag rises at the first drag step, not at the touch.
 */
#include "controls/Tarn_MobileUIDrag.h"

#include "platform/core/GameObject.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CameraBase.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_MobileUIDrag::Awake() {
    if (!Settings::Instance()->mobileControllerEnabled) gameObject()->SetActive(false);
}

void Tarn_MobileUIDrag::OnDrag(PointerEventData& e) {
    // Awake tests the setting only once, so this covers touch controls being switched off later.
    if (!Settings::Instance()->mobileControllerEnabled) return;
    isPressing = true;
    auto* registry = SceneManagerController::Existing();
    if (Tarn_CameraBase* cam = registry ? registry->activePlayerCamera.Get() : nullptr) cam->OnDrag(e.delta);
}

void Tarn_MobileUIDrag::OnEndDrag(PointerEventData&) {
    isPressing = false;
}

}  // namespace TarnGame
