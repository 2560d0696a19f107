#pragma once
// The car park around a parking level, built from its layout: asphalt over the level's area,
// kerbs and a fence along its edge (solid, so the car stays in), death zones just outside it
// and under the ground, painted bays beside the target spot with the target framed, lamp posts
// along the fence, and a few buildings and trees outside. The static pieces are merged into
// one mesh per material, so a level costs a handful of draw calls whatever its size.
#include "levels/LevelDefinition.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame {

void BuildParkingLot(const Game::LevelDefinition& def, int levelIndex, TarnEngine::Transform* parent);

}  // namespace TarnGame
