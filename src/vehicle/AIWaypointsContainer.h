#pragma once
// A looped AI route: the Tarn_Waypoints among its children, in hierarchy order, taken on Start
// (and on demand, for routes built after the scene).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_Waypoint;

class AIWaypointsContainer : public TarnEngine::ComponentT<AIWaypointsContainer> {
public:
    std::vector<TarnEngine::Ref<Tarn_Waypoint>> waypoints;
    void Start() override { Collect(); }
    void Collect();
};

}  // namespace TarnGame
