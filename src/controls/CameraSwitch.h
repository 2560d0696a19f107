#pragma once
// Shows one of a list of camera objects; slot 0 is the scene's "Main Camera". Bound to UI
// controls. An index outside the list shows nothing new and is logged.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class CameraSwitch : public TarnEngine::ComponentT<CameraSwitch> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> mainCamera;
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> cameras;  // at least one slot
    int currentCamera = 0;

    void NextCamera();
    // Deactivates every camera object, then activates the one at `index`; the index kept for
    // NextCamera does not change.
    void SelectCamera(int index);
    void Start() override;
};

}  // namespace TarnGame
