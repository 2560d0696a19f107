#pragma once
// On start shows every offered car of the city's car-change points except the one at the
// stored "CarIndex": the player is never offered the car already driven. A point whose car is
// hidden offers nothing (its trigger goes with the car's point object).
#include <vector>

#include "platform/core/Component.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame::Scenes {

class FilterCarChange : public TarnEngine::ComponentT<FilterCarChange> {
public:
    std::vector<TarnEngine::Transform*> carObjects;  // position = car index; null where none

    void Start() override;
};

}  // namespace TarnGame::Scenes
