#pragma once
// The authored limits and references of one level: the time limit (minutes:seconds, used when
// TimeLimited), the level's checkpoint chain and the marking of its parking spot.
#include "platform/core/Object.h"

namespace TarnEngine {
class MeshRenderer;
}

namespace TarnGame::Game {

class CheckpointManager;

struct LevelParkingData {
    int Minutes = 0;
    int Seconds = 0;
    bool TimeLimited = false;
    TarnEngine::Ref<CheckpointManager> CheckpointsHandler;
    TarnEngine::Ref<TarnEngine::MeshRenderer> ParkingPlace;
};

}  // namespace TarnGame::Game
