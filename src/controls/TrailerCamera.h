#pragma once
// A zone (its own trigger volume) that hands the view to one of a CameraManager's cameras while
// the player's car is inside it, and blocks the camera key meanwhile. The first entry shows the
// zone's checkpoints and removes its guide marker; leaving gives camera 0 back. The car counts
// as inside while any of its "Player" colliders is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Collider;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame {

class CameraManager;

class TrailerCamera : public TarnEngine::ComponentT<TrailerCamera> {
public:
    TarnEngine::Ref<CameraManager> manager;
    int cameraIndex = 1;
    TarnEngine::Ref<TarnEngine::GameObject> helpArrow;
    TarnEngine::Ref<TarnEngine::GameObject> checkPoints;

    bool PlayerInside() const;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    void Prune();
    std::vector<TarnEngine::Ref<TarnEngine::Collider>> _inside;
};

}  // namespace TarnGame
