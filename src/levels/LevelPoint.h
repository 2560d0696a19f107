#pragma once
// A city level point: a trigger volume under a parent object (the whole point), the parents
// kept in one container. Its key is the parent's sibling index in that container, so the
// container is never reordered; a stored non-zero under the key means the level is done and
// the point removes itself. The first car to enter offers the level through the prompt; the
// point stays silent for the rest of the visit after that (taken or declined).
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame::Scenes {

class LevelPoint : public TarnEngine::ComponentT<LevelPoint> {
public:
    int _reward = 100;
    int _level = 0;
    std::string _levelType;  // the caption shown in the prompt
    TarnEngine::Transform* _carSpawnPosition = nullptr;
    TarnEngine::AuthoredEvent<> _levelStarted;

    const std::string& hash() const { return _hash; }
    bool entered() const { return _entered; }

    void Start() override;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnLevelFinished();

private:
    std::string _hash;
    bool _entered = false;
};

}  // namespace TarnGame::Scenes
