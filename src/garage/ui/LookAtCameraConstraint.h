#pragma once
// A billboard that stays upright: every frame its rotation becomes the main camera's yaw
// only, so it faces the way the camera looks.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::UI {

class LookAtCameraConstraint : public TarnEngine::ComponentT<LookAtCameraConstraint> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> _camera;  // the main camera's object, found on start
    TarnEngine::Transform* _transform = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace TarnGame::UI
