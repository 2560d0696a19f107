/*
 * Once a frame, after the ordinary updates, it asks the checkpoint chain for its next target,
 * measures the flat offset from the car to it and sets the arrow's pose above the car. Each
 * missing piece or short distance ends up in one visibility flag, so the pose is written only
 * while the arrow is shown.
 */
#include "levels/GuideArrow.h"

#include <cmath>

#include "levels/CheckpointChecker.h"
#include "levels/CheckpointManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

bool GuideArrow::Showing() const {
    GameObject* v = _visual.Get();
    return v && v->activeSelf();
}

void GuideArrow::LateUpdate() {
    GameObject* visual = _visual.Get();
    if (!visual) return;
    CheckpointManager* chain = _checkpoints.Get();
    if (!chain || !chain->isActiveAndEnabled()) {  // the level played is chosen after the scene is built
        chain = Runtime::Get().FindObjectOfType<CheckpointManager>();
        _checkpoints = chain;
    }
    CheckpointChecker* target = chain && chain->isActiveAndEnabled() ? chain->NextTarget() : nullptr;
    GameObject* player = Runtime::Get().FindWithTag("Player");
    Rigidbody* body = player ? player->GetComponentInParent<Rigidbody>() : nullptr;
    Vec3 to(0);
    if (target && body) {
        to = target->transform()->position() - body->transform()->position();
        // Without height, both the hiding distance and the yaw are ground measures.
        to.y = 0;
    }
    const bool show = target && body && glm::length(to) > hideWithin;
    if (visual->activeSelf() != show) visual->SetActive(show);
    if (!show) return;
    // x comes before z because the mesh points along +z: a target towards +x gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    visual->transform.SetPositionAndRotation(body->transform()->position() + Vec3(0, height, 0),
                                             Quat(glm::radians(Vec3(0, yaw, 0))));
}

}  // namespace TarnGame::Game
